// Thousands of lines and arcs set into the pixels are painted in bands of the
// surface's rows by several threads where the process may run on several
// cores: the pixels are those of the same figures painted a few hundred at a
// time, which one thread paints in one pass. On one core both take one pass.

#include "platform/window/figure_painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace quelmar {
namespace {

constexpr int width = 300, height = 500;

struct Clip {
    const char* name;
    std::vector<cairo_rectangle_int_t> rectangles;
};

class PaintingInBandsTest : public ::testing::TestWithParam<Clip> {};

// Lines of every length and direction, some beyond the surface, and arcs, in
// two pens and dashed or solid: a pixel that two figures set shows the one of
// the style painted last.
std::vector<Figure> figuresOfStyle(std::mt19937& random, int16 pen, int16 lineType) {
    const auto at = [&](int low, int high) {
        return static_cast<int16>(low +
                                  static_cast<int>(random() % static_cast<unsigned>(high - low)));
    };
    std::vector<Figure> out;
    for (int i = 0; i < 2500; ++i) {
        Figure f;
        f.pen = pen;
        f.lineType = lineType;
        f.x1 = at(-2000, 12000);
        f.y1 = at(-2000, 18000);
        const bool shortOne = i % 2 == 0;
        f.x2 = shortOne ? static_cast<int16>(f.x1 + at(-300, 300)) : at(-2000, 12000);
        f.y2 = shortOne ? static_cast<int16>(f.y1 + at(-300, 300)) : at(-2000, 18000);
        if (i % 50 == 0) {
            f.kind = FigureKind::arc;
            f.cx = f.x1;
            f.cy = f.y1;
            f.r = 1500;
            f.x1 = static_cast<int16>(f.cx + 1500);
            f.y1 = f.cy;
            f.x2 = f.cx;
            f.y2 = static_cast<int16>(f.cy + 1500);
        }
        out.push_back(f);
    }
    return out;
}

struct Image {
    Image() : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    cairo_surface_t* surface;
};

TEST_P(PaintingInBandsTest, SetsThePixelsOfTheFiguresPaintedAFewHundredAtATime) {
    std::mt19937 random(20270104u);
    const std::vector<Figure> solid = figuresOfStyle(random, 2, 1);
    const std::vector<Figure> dashed = figuresOfStyle(random, 5, 3);
    const ViewTransform view{{0, 0, 10000, 16000}, width, height};
    const FigurePainter painter(view, Edges::crisp);
    const std::vector<cairo_rectangle_int_t>& clip = GetParam().rectangles;
    Image together, inPieces;
    const auto paint = [&](const Image& image, const std::vector<const Figure*>& figures) {
        cairo_t* cr = cairo_create(image.surface);
        const PixelArea pixels{image.surface, clip};
        painter.paintAll(cr, figures, &pixels);
        cairo_destroy(cr);
    };
    std::vector<const Figure*> all;
    for (const std::vector<Figure>* style : {&solid, &dashed}) {
        for (const Figure& f : *style) {
            all.push_back(&f);
        }
    }
    paint(together, all);
    // The first style wholly before the second, as one pass paints them.
    constexpr std::size_t piece = 300;
    for (const std::vector<Figure>* style : {&solid, &dashed}) {
        for (std::size_t from = 0; from < style->size(); from += piece) {
            std::vector<const Figure*> some;
            for (std::size_t i = from; i < std::min(style->size(), from + piece); ++i) {
                some.push_back(&(*style)[i]);
            }
            paint(inPieces, some);
        }
    }
    cairo_surface_flush(together.surface);
    cairo_surface_flush(inPieces.surface);
    const int stride = cairo_image_surface_get_stride(together.surface);
    int differ = 0, set = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* a = cairo_image_surface_get_data(together.surface) + y * stride;
        const unsigned char* b = cairo_image_surface_get_data(inPieces.surface) + y * stride;
        for (int x = 0; x < width; ++x) {
            differ += std::memcmp(a + 4 * x, b + 4 * x, 4) != 0 ? 1 : 0;
            set += (a[4 * x] | a[4 * x + 1] | a[4 * x + 2]) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    // Enough set that the figures cross the clip many times over.
    int area = 0;
    for (const cairo_rectangle_int_t& r : clip) {
        area += r.width * r.height;
    }
    EXPECT_GT(set, area / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, PaintingInBandsTest,
    ::testing::Values(Clip{"wholeSurface", {{0, 0, width, height}}},
                      Clip{"strips", {{0, 0, width, 37}, {0, 463, width, 37}, {0, 37, 20, 426}}},
                      Clip{"smallRectangles", {{100, 100, 3, 3}, {40, 260, 90, 61}}}),
    [](const ::testing::TestParamInfo<Clip>& clip) { return std::string(clip.param.name); });

} // namespace
} // namespace quelmar
