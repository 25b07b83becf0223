/*
 * Builds a chart as one string of SVG markup, with nothing written to disk. Add keeps the series
 * in the order given, and Svg stacks them in that order, moving a running top edge down by one
 * panel and gap each time. Panel scales its values by their own largest, while its points and the
 * axis labels all go through X, so equal x values line up in every panel.
 */
#include "autopilot/SvgPlot.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace autopilot {

namespace {

constexpr double kWidth = 800.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kTitleHeight = 40.0;
constexpr double kPanelHeight = 150.0;
constexpr double kPanelGap = 30.0;
constexpr double kAxisHeight = 40.0;

// Six significant digits at most: 425 gives "425" and 1234567 gives "1.23457e+06", well within the
// buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Text(double x, double y, const std::string& anchor, const std::string& content) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
           content + "</text>\n";
}

// The result is a divisor in X and Panel, so it must not be 0: an empty or all-zero list gives 1,
// which draws zeros as a flat line on the panel's bottom edge.
double Largest(const std::vector<double>& values) {
    const double top = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    return top > 0.0 ? top : 1.0;
}

}  // namespace

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::vector<double> xs)
    : title(std::move(title)), xLabel(std::move(xLabel)), xs(std::move(xs)) {}

void SvgPlot::Add(Series added) {
    series.push_back(std::move(added));
}

// Maps 0 to the left edge, 70, and the largest x to the right edge, 780: with a largest of 100, an
// x of 50 lands at 70 + 710 * 50 / 100 = 425.
double SvgPlot::X(double x) const {
    const double span = Largest(xs);
    return kLeft + (kWidth - kLeft - kRight) * x / span;
}

std::string SvgPlot::Svg() const {
    const double height = kTitleHeight +
                          static_cast<double>(series.size()) * (kPanelHeight + kPanelGap) +
                          kAxisHeight;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) +
                      "\" height=\"" + Number(height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<g font-size=\"16\">" + Text(kWidth / 2.0, 24.0, "middle", title) + "</g>\n";
    // After the loop this is the y of the axis labels: with two series the panels start at 40 and
    // 220 and the labels sit at 400, in a document 440 high.
    double top = kTitleHeight;
    for (const Series& one : series) {
        svg += Panel(one, top);
        top += kPanelHeight + kPanelGap;
    }
    // With ascending xs the last is also the largest, so its label ends at the right edge.
    const double last = xs.empty() ? 0.0 : xs.back();
    svg += Text(X(0.0), top, "start", "0");
    svg += Text(X(last), top, "end", Number(last));
    svg += Text(kWidth / 2.0, top + 16.0, "middle", xLabel);
    return svg + "</svg>\n";
}

std::string SvgPlot::Panel(const Series& one, double top) const {
    const double bottom = top + kPanelHeight;
    const double largest = Largest(one.Values);
    std::string points;
    // The shorter list decides: values without an x, or xs without a value, are not drawn.
    for (size_t i = 0; i < one.Values.size() && i < xs.size(); ++i) {
        // SVG's y grows downwards, so values are taken off the bottom: 5 of a largest 10, in a
        // panel from 40 to 190, gives 190 - 75 = 115.
        const double y = bottom - kPanelHeight * one.Values[i] / largest;
        points += (points.empty() ? "" : " ") + Number(X(xs[i])) + "," + Number(y);
    }
    std::string panel = "<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(top) + "\" width=\"" +
                        Number(kWidth - kLeft - kRight) + "\" height=\"" + Number(kPanelHeight) +
                        "\" fill=\"none\" stroke=\"#999\"/>\n";
    panel += Text(kLeft - 6.0, top + 12.0, "end", Number(largest));
    panel += Text(kLeft - 6.0, bottom, "end", "0");
    panel += Text(kLeft + 6.0, top + 14.0, "start", one.Name);
    panel += "<polyline fill=\"none\" stroke=\"" + one.Color + "\" stroke-width=\"2\" points=\"" +
             points + "\"/>\n";
    return panel;
}

}  // namespace autopilot
