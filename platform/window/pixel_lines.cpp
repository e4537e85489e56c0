#include "platform/window/pixel_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace quelmar {

namespace {
PixelLines::Length fixedLength(double pixels) {
    return static_cast<PixelLines::Length>(pixels * PixelLines::lengthUnit + 0.5);
}

// As Cairo turns a colour into the bytes of an opaque pixel, so that what is
// set here matches what Cairo paints in the same colour.
std::uint32_t channel(double value) {
    const auto wide = static_cast<std::uint32_t>(std::clamp(value, 0.0, 1.0) * 65535.0 + 0.5);
    return wide >> 8;
}

std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t q = numerator / denominator;
    return numerator % denominator != 0 && numerator < 0 ? q - 1 : q;
}
} // namespace

PixelLines::Pixels PixelLines::pixelsOf(cairo_surface_t* surface) {
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_stride(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface)};
}

PixelLines::PixelLines(const Pixels& pixels, std::span<const cairo_rectangle_int_t> area)
    : clip(area), data(pixels.data), stride(pixels.stride), width(pixels.width),
      height(pixels.height) {}

PixelLines::PixelLines(cairo_surface_t* target, std::span<const cairo_rectangle_int_t> area)
    : PixelLines((cairo_surface_flush(target), pixelsOf(target)), area) {
    surface = target;
}

PixelLines::PixelLines(std::span<std::uint8_t> cells, const cairo_rectangle_int_t& area)
    : clip(&cellArea, 1), cellData(cells.data()), cellArea(area),
      origin(-(static_cast<std::ptrdiff_t>(area.y) * area.width + area.x)), stride(area.width * 4),
      width(area.x + area.width), height(area.y + area.height) {}

PixelLines::~PixelLines() {
    if (surface != nullptr) {
        cairo_surface_mark_dirty(surface);
    }
}

void PixelLines::setColour(const Rgb& colour) {
    pixel = 0xFF000000u | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

void PixelLines::setDashes(std::span<const double> pattern) {
    dashCount = std::min(pattern.size(), dashes.size());
    dashPeriod = 0;
    for (std::size_t i = 0; i < dashCount; ++i) {
        dashes[i] = fixedLength(std::max(0.0, pattern[i]));
        dashPeriod += dashes[i];
    }
    if (dashPeriod == 0) {
        dashCount = 0;
    }
}

void PixelLines::setArea(const cairo_rectangle_int_t& area, std::span<const std::uint8_t> cells,
                         const cairo_rectangle_int_t& of) {
    const std::ptrdiff_t row = stride / 4;
    for (int y = 0; y < area.height; ++y) {
        std::uint32_t* const line = data + origin + (area.y + y) * row + area.x;
        if (cells.empty()) {
            std::fill(line, line + area.width, pixel);
            continue;
        }
        const std::uint8_t* const from = cells.data() +
                                         static_cast<std::ptrdiff_t>(area.y + y - of.y) * of.width +
                                         area.x - of.x;
        for (int x = 0; x < area.width; ++x) {
            line[x] = from[x] != 0 ? pixel : line[x];
        }
    }
}

void PixelLines::startPath() {
    phase = 0;
    pathStarted = false;
}

void PixelLines::segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const auto dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    const std::int64_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // Only dashes go by the length; a solid line need not pay for a root.
    const Length stepLength =
        steps == 0 || dashCount == 0
            ? 0
            : fixedLength(std::sqrt(dx * dx + dy * dy) / static_cast<double>(steps));
    // The first pixel of a segment that goes on from another is that one's last.
    if (cellData != nullptr) {
        setPixels<std::uint8_t>(cellData, 1, x0, y0, x1, y1, pathStarted ? 1 : 0, stepLength);
    } else {
        setPixels(data, pixel, x0, y0, x1, y1, pathStarted ? 1 : 0, stepLength);
    }
    phase += steps * stepLength;
    pathStarted = true;
}

// Along the major axis one pixel a step; across it, the pixel nearest to the
// true segment: (2 k d + n) / 2n pixels on at step k of n, kept as a quotient
// and a remainder (counted the other way when d is negative) from step to
// step.
template <class Pixel>
void PixelLines::setPixels(Pixel* const pixels, const Pixel colour, std::int64_t x0,
                           std::int64_t y0, std::int64_t x1, std::int64_t y1,
                           std::int64_t firstStep, Length stepLength) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t a0 = alongX ? x0 : y0, b0 = alongX ? y0 : x0;
    const std::int64_t da = alongX ? dx : dy, db = alongX ? dy : dx;
    const std::int64_t steps = std::abs(da), direction = da < 0 ? -1 : 1;
    const std::int64_t across = db < 0 ? -1 : 1, rise = 2 * std::abs(db);
    const std::int64_t divisor = std::max<std::int64_t>(1, 2 * steps);
    const std::int64_t aFirst = std::min(a0, a0 + da), aLast = std::max(a0, a0 + da);
    const std::int64_t bFirst = std::min(b0, b0 + db), bLast = std::max(b0, b0 + db);
    const std::ptrdiff_t row = stride / 4;
    const std::ptrdiff_t aPitch = alongX ? 1 : row, bPitch = alongX ? row : 1;
    const std::ptrdiff_t aStep = direction * aPitch, bStep = across * bPitch;
    // Copies, which the pixel stores below cannot be taken to change.
    const std::array<Length, 8> pattern = dashes;
    const std::size_t patternCount = dashCount;
    for (const cairo_rectangle_int_t& r : clip) {
        const std::int64_t left = std::max(r.x, 0), top = std::max(r.y, 0);
        const std::int64_t right = std::min(r.x + r.width, width) - 1;
        const std::int64_t bottom = std::min(r.y + r.height, height) - 1;
        const std::int64_t aLow = alongX ? left : top, aHigh = alongX ? right : bottom;
        const std::int64_t bLow = alongX ? top : left, bHigh = alongX ? bottom : right;
        if (aLast < aLow || aFirst > aHigh || bLast < bLow || bFirst > bHigh) {
            continue;
        }
        std::int64_t kFirst = std::max(firstStep, direction > 0 ? aLow - a0 : a0 - aHigh);
        std::int64_t kLast = std::min(steps, direction > 0 ? aHigh - a0 : a0 - aLow);
        if (db != 0 && (bFirst < bLow || bLast > bHigh)) {
            // The steps whose pixels across lie about within the rectangle,
            // a few more each way: the pixels are still watched one by one,
            // but a shallow segment through a low rectangle takes only its
            // steps there.
            const double perStep = static_cast<double>(db) / static_cast<double>(steps);
            const double one = (static_cast<double>(bLow - b0) - 2) / perStep;
            const double other = (static_cast<double>(bHigh - b0) + 2) / perStep;
            const auto step = [steps](double k) {
                return static_cast<std::int64_t>(
                    std::clamp(k, -1.0, static_cast<double>(steps) + 1));
            };
            kFirst = std::max(kFirst, step(std::floor(std::min(one, other))));
            kLast = std::min(kLast, step(std::ceil(std::max(one, other))));
        }
        if (kFirst > kLast) {
            continue;
        }
        const std::int64_t numerator = 2 * kFirst * db + steps;
        const std::int64_t quotient = floorDivide(numerator, divisor);
        const std::int64_t remainder = numerator - quotient * divisor;
        const std::int64_t bStart = b0 + quotient;
        const std::int64_t errorStart = db < 0 ? divisor - 1 - remainder : remainder;
        const std::ptrdiff_t offsetStart =
            origin + (a0 + direction * kFirst) * aPitch + bStart * bPitch;
        // Where in the dash pattern the first pixel is: the dash and how far into it.
        std::size_t dashStart = 0;
        Length intoStart = 0;
        if (patternCount > 0) {
            intoStart = (phase + kFirst * stepLength) % dashPeriod;
            while (intoStart >= pattern[dashStart]) {
                intoStart -= pattern[dashStart];
                ++dashStart;
            }
        }
        // Loops with and without dashes, and without watching where across
        // the rectangle the pixels are when all of them are within it; the
        // steps across go either way at random, so they are taken without a
        // branch.
        const auto run = [=](auto dashed, auto watched, auto counted) {
            std::int64_t fresh = 0;
            std::int64_t b = bStart, error = errorStart;
            std::ptrdiff_t offset = offsetStart;
            std::size_t dash = dashStart;
            Length into = intoStart;
            for (std::int64_t k = kFirst; k <= kLast; ++k) {
                bool on = true;
                if constexpr (watched) {
                    on = b >= bLow && b <= bHigh;
                }
                if constexpr (dashed) {
                    on = on && dash % 2 == 0;
                }
                if (on) {
                    if constexpr (counted) {
                        fresh += pixels[offset] != colour ? 1 : 0;
                    }
                    pixels[offset] = colour;
                }
                offset += aStep;
                error += rise;
                const std::int64_t carry = -static_cast<std::int64_t>(error >= divisor); // all ones
                error -= divisor & carry;
                offset += bStep & carry;
                if constexpr (watched) {
                    b += across & carry;
                }
                if constexpr (dashed) {
                    into += stepLength;
                    while (into >= pattern[dash]) {
                        into -= pattern[dash];
                        dash = dash + 1 == patternCount ? 0 : dash + 1;
                    }
                }
            }
            return fresh;
        };
        const bool watched = bFirst < bLow || bLast > bHigh;
        const auto runWatched = [&](auto dashed, auto counted) {
            return watched ? run(dashed, std::true_type{}, counted)
                           : run(dashed, std::false_type{}, counted);
        };
        const auto runDashed = [&](auto counted) {
            return patternCount > 0 ? runWatched(std::true_type{}, counted)
                                    : runWatched(std::false_type{}, counted);
        };
        freshCount += counting ? runDashed(std::true_type{}) : runDashed(std::false_type{});
    }
}

} // namespace quelmar
