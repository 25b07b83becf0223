/*
 * Draws a run's samples as one SVG chart with four lines over game time. Each sample adds one
 * value to the time axis and one to every series, so equal indexes belong to the same moment.
 */
#include "autopilot/PacingPlot.h"

#include "autopilot/SvgPlot.h"

namespace autopilot {

std::string PacingPlot::Svg(const std::vector<Timeline::Sample>& samples,
                            const std::string& title) {
    std::vector<double> times;
    SvgPlot::Series money{"money", "#2a9d3f", {}};
    SvgPlot::Series level{"level", "#1f5fbf", {}};
    SvgPlot::Series stars{"stars", "#d9a400", {}};
    SvgPlot::Series cars{"cars served", "#c2410c", {}};
    for (const Timeline::Sample& sample : samples) {
        times.push_back(sample.Time);
        money.Values.push_back(static_cast<double>(sample.Money));
        level.Values.push_back(static_cast<double>(sample.Level));
        stars.Values.push_back(static_cast<double>(sample.Stars));
        cars.Values.push_back(static_cast<double>(sample.CarsServed));
    }
    SvgPlot plot(title, "game seconds", std::move(times));
    // The list holds pointers because the elements of an initializer list are const and could not
    // be moved from; the series are spent after this.
    for (SvgPlot::Series* series : {&money, &level, &stars, &cars}) plot.Add(std::move(*series));
    return plot.Svg();
}

}  // namespace autopilot
