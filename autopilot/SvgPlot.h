#pragma once
// A small SVG line chart writer: one panel per series, stacked, sharing the x axis, each with
// its own scale from 0 to its largest value, axis labels and a caption. The text opens in any
// browser.
#include <string>
#include <vector>

namespace autopilot {

class SvgPlot {
public:
    struct Series {
        std::string Name;
        std::string Color;  // an SVG colour, such as "#1f77b4"
        std::vector<double> Values;
    };

    SvgPlot(std::string title, std::string xLabel, std::vector<double> xs);
    void Add(Series series);
    // The whole document.
    std::string Svg() const;

private:
    std::string Panel(const Series& series, double top) const;
    double X(double x) const;

    std::string title;
    std::string xLabel;
    std::vector<double> xs;
    std::vector<Series> series;
};

}  // namespace autopilot
