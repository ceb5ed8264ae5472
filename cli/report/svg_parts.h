// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The pieces the command line's SVG pictures are drawn with.

// Outside text (a machine's description, a test's name) as XML character
// data or an attribute value, whatever bytes it holds.
std::string XmlEscaped(const std::string& text);

// The picture's start: the XML declaration, the <svg> element of that size
// with its style sheet, and a white background. It ends with "</svg>\n".
std::string SvgStart(double width, double height, const std::string& style);

// A coordinate with one decimal.
std::string SvgNumber(double value);

// A <text> element at (x, y); `extra` holds further attributes, each with
// its leading space.
std::string SvgText(double x, double y, const std::string& text, const char* anchor,
                    const std::string& extra = {});

// A <line> element; `style` holds its class or style attributes.
std::string SvgLine(double x1, double y1, double x2, double y2, const char* style);
