// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/svg_parts.h"

#include <cstdio>

#include "cli/report/utf8_text.h"

// The terminal's rule makes the text UTF-8 without controls, and the two
// characters that are UTF-8 but not XML go too.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    // PrintableText has to run before the loop: it turns control characters and stray bytes into
    // U+FFFD, so the loop meets only valid UTF-8 and adds its entities to text that is not
    // filtered again.
    const std::string shown = PrintableText(text);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (shown.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < shown.size() &&
                 static_cast<unsigned char>(shown[i + 2]) >= 0xBE) {
            // Both end in a third byte of BE or BF. U+FFFD itself is EF BF BD, just below that
            // bound, so the replacements PrintableText has put in pass through unchanged.
            out += kReplacementCharacter;  // U+FFFE and U+FFFF
            // With the loop's own step this passes all three bytes of the sequence.
            i += 2;
        } else
            out += c;
    }
    return out;
}

std::string SvgNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string SvgText(double x, double y, const std::string& text, const char* anchor,
                    const std::string& extra) {
    // Only the text is escaped here. The anchor and the extra attributes go in as they stand, so
    // they must already be well-formed markup.
    return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" + anchor +
           "\"" + extra + ">" + XmlEscaped(text) + "</text>\n";
}

std::string SvgLine(double x1, double y1, double x2, double y2, const char* style) {
    return "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) +
           "\" y2=\"" + SvgNumber(y2) + "\" " + style + "/>\n";
}

std::string SvgStart(double width, double height, const std::string& style) {
    // The viewBox repeats the width and height, so one drawing unit is one pixel at the picture's
    // natural size. The style sheet is inserted unescaped.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"0 0 " +
           SvgNumber(width) + " " + SvgNumber(height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n<style>" + style +
           "</style>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}
