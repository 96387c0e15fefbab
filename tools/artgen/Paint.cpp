/*
 * Draws on a cairo context in two steps: path builders such as ellipse and polygon only add to the
 * current path, and the fill helpers then paint that path and clear it. The solids, gems and coins
 * chain these pairs, painting so that later shapes cover parts of earlier ones. The path lives in
 * the context, so one left over would join the next shape's fill. greyOut and pressDown instead
 * rewrite the pixels of a finished image surface in place. Rng and hashName give repeatable
 * numbers that depend only on their input.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Color hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot. Alpha is
// blended like the colour channels.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// White takes c's alpha before mixing, so opacity does not change. A channel of 0.2 with amount
// 0.25 becomes 0.2 + 0.8 * 0.25 = 0.4.
Color lighter(Color c, double amount) {
    Color w = pal::white;
    w.a = c.a;
    return mix(c, w, amount);
}

Color darker(Color c, double amount) {
    Color k = pal::black;
    k.a = c.a;
    return mix(c, k, amount);
}

// Replaces the alpha rather than scaling the one c already has.
Color alpha(Color c, double a) {
    c.a = a;
    return c;
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Last step of the fill helpers, which fill with the path preserved. It must use up that path, by
// stroking it or, at width 0, by dropping it, or the next shape would be added to it.
static void strokeOutline(cairo_t* cr, double lineWidth, Color line) {
    if (lineWidth <= 0) {
        cairo_new_path(cr);
        return;
    }
    setColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOutline(cairo_t* cr, Color fill, double lineWidth, Color line) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lineWidth, line);
}

// y0 and y1 set the gradient's axis, not the path's bounds; parts of the path beyond them take the
// nearer end colour.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, double lineWidth, Color line) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
    strokeOutline(cr, lineWidth, line);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double lineWidth,
                Color line) {
    // The minimum radius of 0.5 keeps the gradient from collapsing to a point when r is zero or
    // negative.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.5));
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeOutline(cr, lineWidth, line);
}

// A stroke is centred on its path, so the dark one needs the outline width twice: w 4 with outline
// 1.5 puts a 7 wide dark line under the 4 wide coloured one.
void strokeOutlined(cairo_t* cr, double w, Color c, double outline) {
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, w + 2 * outline);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs cross, so a 40 x 10 box
    // asked for r 8 gets 5.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo_arc would draw a line from the current point to the first
    // corner. The straight sides come from the lines cairo adds between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the cairo context into an error state and stop all later drawing,
    // so an empty ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before anyone strokes: the path keeps its shape, and the line width
    // stays even instead of being stretched with the circle.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Outer and inner corners alternate, 180 / points degrees apart (36 for five points). With
// rotation 0 the first outer corner points straight up, as y grows downwards.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(cr, pts);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color c) {
    if (r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // At 45% of the radius a straight fade would still have 55% of the alpha; this stop lowers it
    // to 45%, so the glow drops faster near its centre.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, {0, 0, 0, a});
    cairo_fill(cr);
}

void isoDiamond(cairo_t* cr, double cx, double cy, double halfW) {
    double halfH = halfW / 2;
    polygon(cr, {{cx, cy - halfH}, {cx + halfW, cy}, {cx, cy + halfH}, {cx - halfW, cy}});
}

// Only the two front walls and the top can be seen. With halfW 20 and height 30 at (0, 0), the
// left wall runs through (-20, -30), (0, -20), (0, 10) and (-20, 0); the top is the ground diamond
// raised by 30.
void isoBox(cairo_t* cr, double cx, double cy, double halfW, double height, Color base, double lineWidth) {
    double halfH = halfW / 2;
    // left face
    polygon(cr, {{cx - halfW, cy - height}, {cx, cy + halfH - height}, {cx, cy + halfH}, {cx - halfW, cy}});
    fillOutline(cr, base, lineWidth);
    // right face
    polygon(cr, {{cx + halfW, cy - height}, {cx, cy + halfH - height}, {cx, cy + halfH}, {cx + halfW, cy}});
    fillOutline(cr, darker(base, 0.3), lineWidth);
    // top
    isoDiamond(cr, cx, cy - height, halfW);
    fillOutline(cr, lighter(base, 0.25), lineWidth);
}

void isoCylinder(cairo_t* cr, double cx, double cy, double rx, double height, Color base, double lineWidth) {
    double ry = rx / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy - height);
    cairo_line_to(cr, cx - rx, cy);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // rx must be above zero here, as the scale has to be invertible.
    cairo_scale(cr, rx, ry);
    // Going backwards from pi to 0 passes through pi / 2, which is downwards on the picture, so
    // this traces the front half of the base.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, cy - height);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
    Color l = lighter(base, 0.15), d = darker(base, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, l.r, l.g, l.b, l.a);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, d.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
    // The top comes last so that it covers the straight edge that closes the body's path.
    ellipse(cr, cx, cy - height, rx, ry);
    fillOutline(cr, lighter(base, 0.3), lineWidth);
}

void gem(cairo_t* cr, double cx, double cy, double w, double h, Color c) {
    double hw = w / 2, hh = h / 2;
    polygon(cr, {{cx - hw * 0.55, cy - hh},
                 {cx + hw * 0.55, cy - hh},
                 {cx + hw, cy - hh * 0.35},
                 {cx, cy + hh},
                 {cx - hw, cy - hh * 0.35}});
    fillOutline(cr, c, std::max(1.0, w / 20));
    polygon(cr, {{cx - hw * 0.55, cy - hh},
                 {cx + hw * 0.55, cy - hh},
                 {cx + hw * 0.35, cy - hh * 0.35},
                 {cx - hw * 0.35, cy - hh * 0.35}});
    fillOutline(cr, lighter(c, 0.45), 0);
    polygon(cr, {{cx + hw * 0.35, cy - hh * 0.35}, {cx + hw, cy - hh * 0.35}, {cx, cy + hh}});
    fillOutline(cr, darker(c, 0.3), 0);
    // The left facet is not drawn separately: it is the base colour of the first fill showing
    // through.
    polygon(cr, {{cx - hw * 0.35, cy - hh * 0.35}, {cx + hw * 0.35, cy - hh * 0.35}, {cx, cy + hh}});
    fillOutline(cr, lighter(c, 0.12), 0);
    // The facets have covered the inner half of the outline, so the silhouette is stroked once
    // more over them.
    polygon(cr, {{cx - hw * 0.55, cy - hh},
                 {cx + hw * 0.55, cy - hh},
                 {cx + hw, cy - hh * 0.35},
                 {cx, cy + hh},
                 {cx - hw, cy - hh * 0.35}});
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, std::max(1.0, w / 20));
    cairo_stroke(cr);
}

void crystal(cairo_t* cr, double cx, double cy, double w, double h, Color c) {
    polygon(cr, {{cx, cy - h / 2},
                 {cx + w / 2, cy - h * 0.1},
                 {cx + w * 0.3, cy + h * 0.3},
                 {cx, cy + h / 2},
                 {cx - w * 0.3, cy + h * 0.3},
                 {cx - w / 2, cy - h * 0.1}});
    fillOutline(cr, c, std::max(1.0, w / 18));
    polygon(cr,
            {{cx, cy - h / 2}, {cx - w / 2, cy - h * 0.1}, {cx - w * 0.3, cy + h * 0.3}, {cx, cy + h / 2}});
    fillOutline(cr, lighter(c, 0.35), 0);
    polygon(
        cr,
        {{cx, cy - h / 2}, {cx + w * 0.12, cy - h * 0.05}, {cx, cy + h / 2}, {cx - w * 0.12, cy - h * 0.05}});
    fillOutline(cr, alpha(lighter(c, 0.7), 0.7), 0);
}

void coin(cairo_t* cr, double cx, double cy, double r, Color c, double turn) {
    // The face is full at turn 0 and 0.5 and edge-on at 0.25 and 0.75. With r 20 and turn 0.125,
    // squash is 0.71, rx about 14.1 and edge about 1.05.
    double squash = std::fabs(std::cos(turn * 2 * M_PI));
    double rx = std::max(r * 0.12, r * squash);
    double edge = r * 0.18 * (1 - squash);
    ellipse(cr, cx + edge * 0.5, cy, rx, r);
    fillOutline(cr, darker(c, 0.35), std::max(1.0, r / 8));
    ellipse(cr, cx - edge * 0.5, cy, rx, r);
    fillOutline(cr, c, std::max(1.0, r / 8));
    // A narrower face has no room for the raised centre and the highlight.
    if (squash > 0.3) {
        ellipse(cr, cx - edge * 0.5, cy, rx * 0.66, r * 0.66);
        fillOutline(cr, lighter(c, 0.25), 0);
        ellipse(cr, cx - edge * 0.5 - rx * 0.25, cy - r * 0.3, rx * 0.18, r * 0.14);
        fillOutline(cr, alpha(pal::white, 0.8), 0);
    }
}

void greyOut(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 256, so the shift by 8 keeps white at 255; the next step then
            // lowers it to 200.
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            l = l * 200 / 255;
            // Colours are premultiplied, so no channel may exceed the pixel's alpha.
            if (l > a) l = a;
            row[x] = (a << 24) | (l << 16) | (l << 8) | l;
        }
    }
    cairo_surface_mark_dirty(s);
}

void pressDown(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    // Rows go from the bottom up because each reads the row above it, which must still be
    // unchanged; top down, the empty first row would spread over the whole picture. The old bottom
    // row is lost.
    for (int y = h - 1; y >= 0; --y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        const auto* src = y > 0 ? reinterpret_cast<uint32_t*>(d + (y - 1) * stride) : nullptr;
        for (int x = 0; x < w; ++x) {
            uint32_t p = src ? src[x] : 0;
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Only the colour is scaled; alpha stays, so the premultiplied channels remain within
            // it.
            r = r * 200 / 255;
            g = g * 200 / 255;
            b = b * 200 / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
}

// An xorshift step with a multiplied output. A state of zero would stay zero for good; the
// constructor's + 1 makes seed 0 start at 1.
double Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 53 bits fit a double exactly, and dividing by 2^53 keeps the result below 1.
    return double((state_ * 0x2545F4914F6CDD1Dull) >> 11) / double(1ull << 53);
}

// The cast makes bytes above 127 hash alike whether char is signed or not. The multiplication
// wraps at 64 bits, and s must end in a zero byte.
uint64_t hashName(const char* s) {
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
    return h;
}

}  // namespace artgen
