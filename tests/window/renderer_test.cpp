/*
 * The tests draw figures into Cairo image surfaces held in memory, or into picture files in a
 * temporary folder, and then read back pixels, bytes or counts. Scene tests go through one path: a
 * figure is drawn in a mode, composeChanges paints what changed since the last composition, and
 * the image is probed or compared byte for byte with one composed as a whole. Because composition
 * is incremental, a test has to keep composing into the same image, or mark everything changed
 * before it uses a fresh one. Later groups test the painters under the scene, the step from stored
 * entity rows to figures, the picture and plot writers, and the text window. Engine coordinates
 * run upwards and pixel rows run downwards, so expected rows are worked out as height minus scaled
 * y.
 */
#include "platform/host/installation.h"
#include "platform/window/entity_figures.h"
#include "platform/window/figure_painter.h"
#include "platform/window/pen_style.h"
#include "platform/window/picture_file.h"
#include "platform/window/pixel_lines.h"
#include "platform/window/plot_file.h"
#include "platform/window/scene.h"
#include "platform/window/screen_text.h"
#include "platform/window/text_window.h"
#include "state/attribute_word.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/forty_units_block.h"
#include "tests/support/temp_root.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quelmar {
namespace {

using testing_support::fileBytes;
using testing_support::TempRoot;

// The straight-line distance between two colours with channels from 0 to 1, so black to white is
// about 1.73 and a full step in one channel is 1. The thresholds in the tests are on this scale.
double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// An image surface whose pixels a test reads.
class Image {
public:
    // The surface is filled with the drawing background at once, because Cairo hands out a zeroed
    // surface and lit() measures against that background. Without the fill, untouched pixels could
    // count as drawn. The context can be destroyed straight away, as the surface has its own
    // reference count.
    explicit Image(int side) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side)) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, drawingBackground.r, drawingBackground.g, drawingBackground.b);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // Takes over the caller's reference, which the destructor gives back. A PNG that fails to load
    // still yields a surface object, but one in an error state without pixel data, so a test
    // should look at cairo_surface_status before it reads a pixel.
    explicit Image(cairo_surface_t* loaded) : surface(loaded) {}
    ~Image() { cairo_surface_destroy(surface); }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would then release one surface twice. Deleting the copy operations also leaves the class
    // without a move, so an Image is handed on by reference or built in place.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_surface_t* get() const { return surface; }
    // The red, green and blue bytes of a pixel.
    std::uint32_t rgb(int x, int y) const {
        // Cairo may hold back drawing operations, and flushing makes sure they have reached the
        // memory that is read next.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::uint32_t value = 0;
        // The stride is in bytes and each pixel takes 4 of them. Copying the four bytes into an
        // integer reads the pixel as a native 32-bit word without alignment or aliasing trouble.
        // The coordinates are not checked, so x and y must lie on the surface.
        std::memcpy(&value, data + y * stride + 4 * x, 4);
        // RGB24 leaves the top byte of each word unused, and masking it off keeps its content out
        // of comparisons.
        return value & 0xFFFFFF;
    }
    Rgb pixel(int x, int y) const {
        const std::uint32_t value = rgb(x, y);
        // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The word 0x336699, for
        // instance, gives 51, 102 and 153 of 255, that is 0.2, 0.4 and 0.6.
        return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                (value & 0xFF) / 255.0};
    }
    // Whether a pixel shows something other than the background, the
    // screen's or (for a plot) white paper.
    bool lit(int x, int y, const Rgb& background = drawingBackground) const {
        // The threshold lets slight blending pass as background: a change in a single channel has
        // to exceed about 38 steps of 255 before the pixel counts as drawn.
        return distance(pixel(x, y), background) > 0.15;
    }
    // Whether anything is drawn within `reach` pixels of (x, y).
    bool litNear(int x, int y, int reach = 1, const Rgb& background = drawingBackground) const {
        // A reach of 1 looks at a block of 3 x 3 pixels and a reach of 2 at 5 x 5. Tests use it to
        // allow for rounding when something should be there, and to ask for a clear margin when
        // nothing should. The block must lie wholly on the surface.
        return litPixels(x - reach, y - reach, x + reach, y + reach, background) > 0;
    }
    // Both corners belong to the counted area, so equal corners count one pixel, and corners in
    // the wrong order count none. The area is not clipped to the surface, which leaves the bounds
    // to the caller.
    int litPixels(int x1, int y1, int x2, int y2, const Rgb& background = drawingBackground) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                n += lit(x, y, background) ? 1 : 0;
            }
        }
        return n;
    }
    // The raw buffer, for exact comparison of two images of the same size and format. It takes in
    // the unused byte of each pixel and any padding at the row ends, so it is stricter than
    // comparing colours. The tests compare with == inside EXPECT_TRUE, since EXPECT_EQ would print
    // both buffers on a mismatch, 160,000 bytes each at 200 x 200 pixels.
    std::string bytes() const {
        cairo_surface_flush(surface);
        return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
                           static_cast<std::size_t>(cairo_image_surface_get_stride(surface) *
                                                    cairo_image_surface_get_height(surface)));
    }

private:
    cairo_surface_t* surface;
};

// The kind is not set here, so the helper counts on a newly made Figure being a line. The other
// helpers and several tests start from this one and then change the kind.
Figure line(int16 x1, int16 y1, int16 x2, int16 y2, int16 pen = 1, int16 lineType = 1) {
    Figure f;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    f.pen = pen;
    f.lineType = lineType;
    return f;
}

// The arc runs counter-clockwise from (x1, y1) to (x2, y2). The radius is passed separately and
// nothing here checks that the two points lie on the circle, so callers work them out to match.
// Pen and line type are the 1 that line() gives by default.
Figure arc(int16 cx, int16 cy, int16 r, int16 x1, int16 y1, int16 x2, int16 y2) {
    Figure f = line(x1, y1, x2, y2);
    f.kind = FigureKind::arc;
    f.cx = cx;
    f.cy = cy;
    f.r = r;
    return f;
}

// The direction is given as sine and cosine scaled so that 32767 stands for 1: (0, 32767) runs to
// the right, (32767, 0) runs upwards, and (23170, 23170) runs at 45 degrees, as 23170 / 32767 is
// about 0.707.
Figure lettering(const std::string& characters, int16 x, int16 y, int16 sine, int16 cosine) {
    Figure f;
    f.kind = FigureKind::lettering;
    f.characters = characters;
    f.x1 = x;
    f.y1 = y;
    f.style = {150, 200, 1, sine, cosine, 0};
    return f;
}

// The visible window 0..2000 on 200 x 200 pixels: 0.1 pixels an engine unit,
// so engine (x, y) lands on pixel (x / 10, 200 - y / 10).
class SceneTest : public ::testing::Test {
protected:
    static constexpr int side = 200;

    // Paints what changed since the previous composition and leaves the other pixels of the image
    // alone. Repeated calls must therefore get the same image, or the parts that did not change
    // would be missing from it. That an erased figure disappears from the image is then proof that
    // its area was repainted.
    void compose(const Image& into) {
        cairo_t* cr = cairo_create(into.get());
        scene.composeChanges(cr);
        cairo_destroy(cr);
    }

    // The window is given as its lowest x and y and then its highest x and y. The scene and the
    // screen start afresh for each test, and within one test both carry their state from one
    // composition to the next.
    Scene scene{side, side, {0, 0, 2000, 2000}};
    Image screen{side};
};

TEST_F(SceneTest, ALineIsDrawnWhereItBelongsInItsPenAndNowhereElse) {
    scene.draw(line(200, 1000, 1800, 1000, 2), drawMode::permanent);
    compose(screen);
    // The line runs from pixel column 20 to 180 in row 100. The probes at columns 10 and 190 look
    // one pixel to either side, which keeps them well outside the ends, and the probe at row 95
    // sees rows 94 to 96, clear of a line drawn at its proper width.
    EXPECT_LT(distance(screen.pixel(100, 100), penColour(2)), 0.1);
    EXPECT_TRUE(screen.lit(25, 100));
    EXPECT_FALSE(screen.litNear(100, 95));
    EXPECT_FALSE(screen.litNear(10, 100));
    EXPECT_FALSE(screen.litNear(190, 100));
}

TEST_F(SceneTest, AnArcRunsCounterClockwiseFromItsFirstPointToItsSecond) {
    // A quarter about (1000, 1000) of radius 500, from the right to the top.
    scene.draw(arc(1000, 1000, 500, 1500, 1000, 1000, 1500), drawMode::permanent);
    // The four probes sit at the middles of the four quadrants, so an arc that ran clockwise would
    // light the three others and miss the first. The empty block of 20 pixels round the centre
    // rules out that the radii are drawn as well.
    compose(screen);
    const int near = 100 + 35, far = 100 - 35;   // 500 / sqrt 2 is 35 pixels
    EXPECT_TRUE(screen.litNear(near, far));      // 45 degrees
    EXPECT_FALSE(screen.litNear(far, far, 2));   // 135 degrees
    EXPECT_FALSE(screen.litNear(far, near, 2));  // 225 degrees
    EXPECT_FALSE(screen.litNear(near, near, 2)); // 315 degrees
    EXPECT_FALSE(screen.litNear(100, 100, 20));
}

TEST_F(SceneTest, ACircleGoesRoundTheCentre) {
    // A circle needs its centre and radius, and the end points are left as a new Figure has them.
    // The probes below are the rightmost, top, leftmost and bottom pixels, 50 pixels from the
    // centre.
    Figure circle;
    circle.kind = FigureKind::circle;
    circle.cx = circle.cy = 1000;
    circle.r = 500;
    scene.draw(circle, drawMode::permanent);
    compose(screen);
    for (const auto& [x, y] : {std::pair{150, 100}, {100, 50}, {50, 100}, {100, 150}}) {
        EXPECT_TRUE(screen.litNear(x, y)) << x << ", " << y;
    }
    EXPECT_FALSE(screen.litNear(100, 100, 30));
}

// Arcs and circles of several sizes and sweeps: every pixel they light lies on
// the circle within the sweep, and no part of the sweep is missing.
TEST_F(SceneTest, AnArcLightsItsCircleWithinItsSweepAndNothingElse) {
    // Angles may go beyond 360 so that a sweep can pass through zero: 200 to 480 is an arc of 280
    // degrees that ends at 120.
    struct Case {
        int16 radius;
        double fromDegrees, toDegrees; // counter-clockwise; a whole turn is a circle
    };
    for (const Case& c :
         {Case{50, 0, 360}, Case{300, 0, 360}, Case{900, 0, 360}, Case{400, 30, 150},
          Case{400, 200, 480}, Case{700, 300, 330}, Case{120, 90, 270}}) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " from " << c.fromDegrees
                                        << " to " << c.toDegrees);
        const double from = c.fromDegrees * std::numbers::pi / 180;
        const double to = c.toDegrees * std::numbers::pi / 180;
        const auto onCircle = [&](double angle, int16& x, int16& y) {
            // End points are whole engine units, so they lie up to about half a unit off the true
            // circle in each direction. That is a twentieth of a pixel here and far below the
            // tolerances used further down.
            x = static_cast<int16>(std::lround(1000 + c.radius * std::cos(angle)));
            y = static_cast<int16>(std::lround(1000 + c.radius * std::sin(angle)));
        };
        // The end points stay at zero for a full turn, which the circle kind has no use for, and
        // are filled in for the arcs.
        Figure f = arc(1000, 1000, c.radius, 0, 0, 0, 0);
        if (c.toDegrees - c.fromDegrees >= 360) {
            f.kind = FigureKind::circle;
        } else {
            onCircle(from, f.x1, f.y1);
            onCircle(to, f.x2, f.y2);
        }
        // The new figure takes the place of the one from the case before, on the same screen.
        // Pixels left over from that case would fail the radius check below, so the loop tests the
        // repainting of the old area too.
        scene.replaceDrawing({f});
        compose(screen);
        const double radius = c.radius / 10.0; // pixels, about the centre of pixel (100, 100)
        int litCount = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (!screen.lit(x, y)) {
                    continue;
                }
                ++litCount;
                // Positions are measured from the centre of the pixel, hence the half, and dy is
                // turned round so that angles grow counter-clockwise as they do in engine
                // coordinates.
                const double dx = x + 0.5 - 100, dy = 100 - (y + 0.5);
                EXPECT_NEAR(std::hypot(dx, dy), radius, 1.2) << x << ", " << y;
                double angle = std::atan2(dy, dx);
                // atan2 answers between minus pi and pi, so whole turns are added until the angle
                // is in the sweep's own range. In the case from 200 to 480 degrees, a pixel at 10
                // degrees becomes 370 and is accepted. The margin of 0.1 keeps a pixel that lies
                // just before the start from being moved on a whole turn and rejected.
                while (angle < from - 0.1) {
                    angle += 2 * std::numbers::pi;
                }
                // The slack of 1.5 / radius is the angle that one and a half pixels take up along
                // the arc, so it widens for small circles: 0.0375 radians at a radius of 40
                // pixels.
                EXPECT_LE(angle, to + 1.5 / radius) << x << ", " << y;
            }
        }
        // Without a lit pixel the checks in the loop above would pass with nothing tested.
        EXPECT_GT(litCount, 0);
        // The steps are half a pixel along the arc, so the walk cannot step over a gap of a few
        // pixels. It covers the other half of the claim: the loop above shows that nothing is
        // drawn outside the sweep, and this one that nothing inside it is missing.
        for (double angle = from; angle <= to; angle += 0.5 / radius) {
            const int x = static_cast<int>(std::floor(100 + radius * std::cos(angle)));
            const int y = static_cast<int>(std::floor(100 - radius * std::sin(angle)));
            EXPECT_TRUE(screen.litNear(x, y)) << "at " << angle << " radians";
        }
    }
}

// Lines and arcs of every pen and line type crossing each other, over a
// text: a line or arc taken off and put back, or erased, leaves exactly the
// pixels a drawing painted afresh has.
TEST(SceneRepaintTest, APartPaintedAgainMatchesTheWholeDrawingPaintedAfresh) {
    constexpr int side = 300;
    const EngineWindow window{0, 0, 3000, 3000};
    std::vector<Figure> figures;
    for (int i = 0; i < 24; ++i) {
        const auto pen = static_cast<int16>(1 + i % 8);
        // Stepping by 3 modulo 8 goes through all eight line types while the pens go through
        // theirs: pens 1, 2, 3 and 4 get types 1, 4, 7 and 2, and so on.
        const auto type = static_cast<int16>(1 + (i * 3) % 8);
        const auto at = static_cast<int16>(100 + 120 * i);
        figures.push_back(line(at, 100, static_cast<int16>(2900 - at), 2900, pen, type));
        figures.push_back(line(100, at, 2900, static_cast<int16>(at / 2 + 700), pen, type));
        Figure a = arc(1500, 1500, static_cast<int16>(200 + 50 * i), 0, 0, 0, 0);
        a.kind = i % 3 == 0 ? FigureKind::circle : FigureKind::arc;
        a.x1 = static_cast<int16>(1500 + a.r);
        a.y1 = 1500;
        a.x2 = 1500;
        // Counter-clockwise from the right, an even i ends at the top after a quarter turn, and an
        // odd i at the bottom after three quarters.
        a.y2 = static_cast<int16>(1500 + (i % 2 == 0 ? a.r : -a.r));
        a.pen = pen;
        a.lineType = type;
        figures.push_back(a);
    }
    figures.push_back(lettering("HELLO", 1200, 1400, 0, 32767));
    // Composes the whole scene into a new image. Everything has to be marked as changed first,
    // since the image holds nothing from earlier compositions and unmarked parts would stay plain
    // background.
    const auto shown = [&](Scene& scene) {
        Image image(side);
        cairo_t* cr = cairo_create(image.get());
        scene.markAllChanged();
        scene.composeChanges(cr);
        cairo_destroy(cr);
        return image.bytes();
    };
    Scene whole(side, side, window);
    whole.replaceDrawing(figures);
    const std::string afresh = shown(whole);
    // Each round of the loop above adds two lines and then a circle or an arc, so index 3i + 2 is
    // the round shape of round i. The choice takes in lines (0, 1 and 70), circles (2 and 20) and
    // an arc (41, the three-quarter arc of round 13).
    for (const std::size_t taken : {0u, 1u, 2u, 20u, 41u, 70u}) {
        SCOPED_TRACE(testing::Message() << "figure " << taken);
        Scene scene(side, side, window);
        scene.replaceDrawing(figures);
        // The figure is in the drawing, so a temporary draw hides it and a second one brings it
        // back. For the bytes to match again it must return to its old place in the painting
        // order, because it crosses figures in other pens.
        scene.draw(figures[taken], drawMode::temporary);
        EXPECT_FALSE(shown(scene) == afresh) << "taken off";
        scene.draw(figures[taken], drawMode::temporary);
        EXPECT_TRUE(shown(scene) == afresh) << "put back";

        scene.draw(figures[taken], drawMode::erase);
        std::vector<Figure> rest = figures;
        // The reference scene is built without the figure from the start, so erasing has to leave
        // the same pixels and the same order as if it had not been there.
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(taken));
        Scene without(side, side, window);
        without.replaceDrawing(rest);
        EXPECT_TRUE(shown(scene) == shown(without)) << "erased";
    }
}

TEST_F(SceneTest, TextRunsAlongItsDirectionFromItsStart) {
    // The start is pixel (20, 100); the characters are 20 pixels high.
    scene.draw(lettering("HHHH", 200, 1000, 0, 32767), drawMode::permanent);
    compose(screen);
    EXPECT_GT(screen.litPixels(22, 80, 90, 99), 40);  // to the right, above the base line
    EXPECT_EQ(screen.litPixels(22, 103, 90, 130), 0); // below it
    EXPECT_EQ(screen.litPixels(0, 30, 18, 98), 0);    // before the start

    // Turned a quarter to the left, the letters run up from pixel (20, 100) and their tops point
    // left, into columns 0 to 19. The last check looks where the first text stood and finds it
    // gone from the same screen.
    scene.replaceDrawing({lettering("HHHH", 200, 1000, 32767, 0)});
    compose(screen);
    EXPECT_GT(screen.litPixels(0, 30, 19, 98), 40); // upwards, leaning left
    EXPECT_EQ(screen.litPixels(22, 80, 90, 99), 0);
}

TEST_F(SceneTest, EraseTakesTheFigureAwayAndKeepsWhatCrossedIt) {
    const Figure across = line(200, 1000, 1800, 1000);
    scene.draw(across, drawMode::permanent);
    scene.draw(line(1000, 200, 1000, 1800), drawMode::permanent);
    // The erased line matches a figure of the drawing, so that figure is removed and its area
    // painted again from what is left. The pixel where the two crossed stays lit because the
    // upright line still runs through it, and the count falls to 1.
    scene.draw(across, drawMode::erase);
    compose(screen);
    EXPECT_FALSE(screen.litNear(150, 100));
    EXPECT_TRUE(screen.lit(100, 100));
    EXPECT_TRUE(screen.lit(100, 50));
    EXPECT_EQ(scene.drawingCount(), 1u);
}

// Capitals run wider than a font's mean advance: nothing of them may stay.
TEST_F(SceneTest, AnErasedTextLeavesNoPixelBehindInAnyDirection) {
    const Figure texts[] = {lettering("HELLO", 200, 1000, 0, 32767),
                            lettering("WMWM", 300, 300, 23170, 23170),
                            lettering("MMMM", 1800, 400, 32767, 0)};
    // All three texts go through one scene and one screen. The count over the whole surface must
    // be zero after each erase, so a pixel left by one text would also fail the rounds after it.
    for (const Figure& text : texts) {
        scene.draw(text, drawMode::permanent);
        compose(screen);
        EXPECT_GT(screen.litPixels(0, 0, side - 1, side - 1), 0) << text.characters;
        scene.draw(text, drawMode::erase);
        compose(screen);
        EXPECT_EQ(screen.litPixels(0, 0, side - 1, side - 1), 0) << text.characters;
    }
}

TEST_F(SceneTest, EraseOfAShapeNotInTheDrawingPaintsItOver) {
    scene.draw(line(0, 1000, 2000, 1000), drawMode::permanent);
    // This line lies on top of the drawn one but has other ends, so it matches no figure of the
    // drawing. The effect is then that of painting in the background colour: pixels 50 to 150 go
    // dark and the two ends of the longer line stay.
    scene.draw(line(500, 1000, 1500, 1000), drawMode::erase);
    compose(screen);
    EXPECT_FALSE(screen.lit(100, 100));
    EXPECT_TRUE(screen.lit(20, 100));
    EXPECT_TRUE(screen.lit(180, 100));
}

TEST_F(SceneTest, ATemporaryFigureDrawnTwiceLeavesNothing) {
    scene.draw(line(200, 1000, 1800, 1000), drawMode::permanent);
    compose(screen);
    const std::string before = screen.bytes();
    // The box is given by two opposite corners and covers pixels 50 to 150 both ways, so (100, 50)
    // is the middle of its top edge. The second draw below has another pen and must still be taken
    // as the same shape.
    Figure box = line(500, 500, 1500, 1500, 5);
    box.kind = FigureKind::box;
    scene.draw(box, drawMode::temporary);
    compose(screen);
    EXPECT_TRUE(screen.lit(100, 50));
    EXPECT_EQ(scene.temporaryCount(), 1u);
    box.pen = 3; // the pen set by then does not matter
    scene.draw(box, drawMode::temporary);
    compose(screen);
    EXPECT_EQ(scene.temporaryCount(), 0u);
    EXPECT_TRUE(screen.bytes() == before);
}

TEST_F(SceneTest, ATemporaryDrawOfALineOfTheDrawingTakesItOffAndAgainPutsItBack) {
    const Figure drawn = line(200, 1000, 1800, 1000);
    scene.draw(drawn, drawMode::permanent);
    // What a temporary draw does depends on the drawing: a shape found there is hidden and not
    // added as a temporary figure. That is why the count of temporaries is zero at the end
    // although two temporary draws were made.
    scene.draw(drawn, drawMode::temporary);
    compose(screen);
    EXPECT_FALSE(screen.litNear(100, 100));
    scene.draw(drawn, drawMode::temporary);
    compose(screen);
    EXPECT_TRUE(screen.lit(100, 100));
    EXPECT_EQ(scene.temporaryCount(), 0u);
}

TEST_F(SceneTest, ANewWindowShowsItsFiguresAtTheirNewPlaces) {
    scene.draw(line(200, 1000, 1800, 1000), drawMode::permanent);
    // The new window comes together with the figures that replace the drawing. The line from 200
    // to 800 lands on pixels 40 to 160, so column 20, where the old line began at the old scale,
    // must now be dark.
    scene.showWindow({0, 0, 1000, 1000}, {line(200, 500, 800, 500)});
    compose(screen);
    // 0.2 pixels an engine unit now: (500, 500) is pixel (100, 100).
    EXPECT_TRUE(screen.lit(100, 100));
    EXPECT_TRUE(screen.lit(45, 100));
    EXPECT_FALSE(screen.litNear(20, 100));
    EXPECT_EQ(scene.view().window.xMax, 1000);
}

TEST(SceneChangesTest, AMovingRubberLineRepaintsOnlyAroundItselfAndMissesNothing) {
    constexpr int side = 1000;
    Scene scene(side, side, {0, 0, 2000, 2000});
    scene.draw(line(0, 1000, 2000, 1000), drawMode::permanent);
    Image shown(side);
    cairo_t* cr = cairo_create(shown.get());
    // Clears the changes that are pending from the first draw, so that the area added up below
    // belongs to the rubber line alone.
    scene.composeChanges(cr);
    scene.draw(line(0, 0, 2000, 2000, 3), drawMode::temporary);
    long area = 0;
    // composeChanges returns the rectangles it painted. The diagonal's bounding box is the whole
    // surface of 1,000,000 pixels, so staying below 100,000 means that the change is followed in
    // small pieces along the line.
    for (const cairo_rectangle_int_t& r : scene.composeChanges(cr)) {
        area += static_cast<long>(r.width) * r.height;
    }
    cairo_destroy(cr);
    EXPECT_LT(area, side * side / 10);

    Image whole(side);
    // The comparison image is composed after the incremental one. In the other order the full
    // composition would use up the pending changes and there would be nothing left to test.
    scene.markAllChanged();
    cairo_t* wholeCr = cairo_create(whole.get());
    scene.composeChanges(wholeCr);
    cairo_destroy(wholeCr);
    EXPECT_TRUE(shown.bytes() == whole.bytes());
}

// Drawings in modes 1 to 3 that a shape's look-up must follow however the
// drawing came to hold the shape: `across` is the line along pixel row 100.
struct ShapeLookupCase {
    const char* name;
    std::vector<std::pair<bool, int16>> steps; // across or another line, and its mode
    // The counts expected after the last step. A figure of the drawing that is hidden by a
    // temporary draw is in neither count, which is why two of the cases end with a drawing of 0
    // and yet show nothing of the line.
    std::size_t temporaries, drawing;
    bool acrossShown;
};

class SceneShapeLookupTest : public SceneTest,
                             public testing::WithParamInterface<ShapeLookupCase> {};

TEST_P(SceneShapeLookupTest, ATemporaryDrawFindsWhatTheDrawingHoldsNow) {
    const Figure across = line(200, 1000, 1800, 1000), other = line(1000, 200, 1000, 1800);
    for (const auto& [isAcross, mode] : GetParam().steps) {
        scene.draw(isAcross ? across : other, mode);
    }
    compose(screen);
    EXPECT_EQ(scene.temporaryCount(), GetParam().temporaries);
    EXPECT_EQ(scene.drawingCount(), GetParam().drawing);
    // Pixel (50, 100) lies on the line across and away from column 100, where the other line would
    // light it too.
    EXPECT_EQ(screen.lit(50, 100), GetParam().acrossShown);
}

INSTANTIATE_TEST_SUITE_P(Steps, SceneShapeLookupTest,
                         testing::Values(
                             // Erased after a temporary draw found it: the next one shows it anew.
                             ShapeLookupCase{"erasedAfterALookUp",
                                             {{true, drawMode::permanent},
                                              {true, drawMode::temporary},
                                              {true, drawMode::temporary},
                                              {true, drawMode::erase},
                                              {true, drawMode::temporary}},
                                             1,
                                             0,
                                             true},
                             // Added after the drawing was first searched: the next draw hides it.
                             ShapeLookupCase{"addedAfterALookUp",
                                             {{false, drawMode::temporary},
                                              {true, drawMode::permanent},
                                              {true, drawMode::temporary}},
                                             1,
                                             0,
                                             false},
                             // Drawn twice for good, erased once: one of them is left to hide.
                             ShapeLookupCase{"drawnTwiceErasedOnce",
                                             {{true, drawMode::permanent},
                                              {true, drawMode::permanent},
                                              {false, drawMode::temporary},
                                              {true, drawMode::erase},
                                              {true, drawMode::temporary}},
                                             1,
                                             0,
                                             false}),
                         [](const testing::TestParamInfo<ShapeLookupCase>& step) {
                             // The name becomes part of the test's name, and GoogleTest allows
                             // letters, digits and underscores there. The case names are single
                             // words in mixed case for that reason.
                             return step.param.name;
                         });

// A rubber figure of many pieces in several pens moved over a drawing, each
// move composed on its own, shows what composing the whole area shows.
TEST(SceneChangesTest, AMovingRubberOfManyPiecesLeavesWhatAWholeComposeShows) {
    constexpr int side = 300;
    Scene scene(side, side, {0, 0, 3000, 3000});
    for (int16 i = 0; i < 10; ++i) {
        scene.draw(line(0, static_cast<int16>(150 + 300 * i), 3000, static_cast<int16>(300 * i)),
                   drawMode::permanent);
    }
    Image shown(side);
    cairo_t* cr = cairo_create(shown.get());
    scene.composeChanges(cr);
    // Sixty short lines on a grid of eight columns, 3.7 pixels apart while each line is 9 pixels
    // long, so neighbours overlap. The pen changes from line to line, so the order of painting
    // shows in the pixels. Each line starts at its own grid point, as two equal shapes would
    // cancel each other out.
    const auto pieces = [](int16 dx, int16 dy) {
        std::vector<Figure> out;
        for (int16 i = 0; i < 60; ++i) {
            const auto x = static_cast<int16>(dx + 37 * (i % 8)),
                       y = static_cast<int16>(dy + 41 * (i / 8));
            out.push_back(line(x, y, static_cast<int16>(x + 90), static_cast<int16>(y + 25),
                               static_cast<int16>(1 + i % 5)));
        }
        return out;
    };
    std::vector<Figure> rubber = pieces(100, 100);
    for (const Figure& f : rubber) {
        scene.draw(f, drawMode::temporary);
    }
    for (int16 move = 1; move <= 12; ++move) {
        // Drawing the old pieces a second time takes them off. This has to use the list as it was
        // drawn, so it comes before the list is replaced by the pieces at the new place.
        for (const Figure& f : rubber) {
            scene.draw(f, drawMode::temporary);
        }
        rubber = pieces(static_cast<int16>(100 + 173 * move), static_cast<int16>(100 + 151 * move));
        for (const Figure& f : rubber) {
            scene.draw(f, drawMode::temporary);
        }
        // The cursor follows the first piece, so each composition must also clean up the place
        // that the cursor left.
        scene.setCursor(EnginePoint{rubber.front().x1, rubber.front().y1});
        scene.composeChanges(cr);
        Image whole(side);
        // The running image has taken up the pending changes by now, so composing everything into
        // a second image loses nothing, and the next move starts with no changes waiting.
        scene.markAllChanged();
        cairo_t* wholeCr = cairo_create(whole.get());
        scene.composeChanges(wholeCr);
        cairo_destroy(wholeCr);
        // Stops at the first difference, since later moves build on the same image and would
        // repeat the failure.
        ASSERT_TRUE(shown.bytes() == whole.bytes()) << "move " << move;
    }
    cairo_destroy(cr);
    EXPECT_EQ(scene.temporaryCount(), rubber.size());
}

// A rubber figure whose pieces change in kind and number from move to move,
// as the pieces that left are taken for the next ones drawn: each move,
// composed on its own, still shows what composing the whole area shows.
TEST(SceneChangesTest, ARubberWhosePiecesChangeInKindAndNumberLeavesWhatAWholeComposeShows) {
    constexpr int side = 300;
    Scene scene(side, side, {0, 0, 3000, 3000});
    scene.draw(line(0, 1500, 3000, 1400), drawMode::permanent);
    Image shown(side);
    cairo_t* cr = cairo_create(shown.get());
    scene.composeChanges(cr);
    const auto pieces = [](int move) {
        std::vector<Figure> out;
        // Even moves have 12 pieces and odd ones 40, so the number shrinks and grows by turns. The
        // kind depends on i + move, so the piece at a given index is of another kind in the next
        // move.
        const int count = move % 2 == 0 ? 12 : 40;
        for (int i = 0; i < count; ++i) {
            const auto x = static_cast<int16>(200 + 61 * i + 97 * move),
                       y = static_cast<int16>(300 + 43 * i + 71 * move);
            switch ((i + move) % 3) {
            case 0:
                out.push_back(line(x, y, static_cast<int16>(x + 900), static_cast<int16>(y + 50),
                                   static_cast<int16>(1 + i % 8)));
                break;
            case 1:
                // The arc starts at the right of its centre and ends below it, which
                // counter-clockwise is three quarters of a turn. Its radius grows with i, and the
                // later pieces reach past the window's edge at 3000.
                out.push_back(arc(x, y, static_cast<int16>(120 + 10 * i),
                                  static_cast<int16>(x + 120 + 10 * i), y, x,
                                  static_cast<int16>(y - 120 - 10 * i)));
                break;
            default:
                out.push_back(lettering("PIECE", x, y, 0, 32767));
                break;
            }
        }
        return out;
    };
    std::vector<Figure> rubber;
    for (int move = 0; move < 8; ++move) {
        for (const Figure& f : rubber) {
            scene.draw(f, drawMode::temporary);
        }
        rubber = pieces(move);
        for (const Figure& f : rubber) {
            scene.draw(f, drawMode::temporary);
        }
        // The old pieces were taken off and the new ones put on between two compositions, so one
        // pass has to repaint the places of both.
        scene.composeChanges(cr);
        Image whole(side);
        scene.markAllChanged();
        cairo_t* wholeCr = cairo_create(whole.get());
        scene.composeChanges(wholeCr);
        cairo_destroy(wholeCr);
        ASSERT_EQ(scene.temporaryCount(), rubber.size()) << "move " << move;
        ASSERT_TRUE(shown.bytes() == whole.bytes()) << "move " << move;
    }
    cairo_destroy(cr);
}

// Temporary figures that cross each other, runs of one pen and line type
// among them broken by other pens and by texts, composed as painting each in
// turn shows them.
TEST(SceneChangesTest, ARubberFigureShowsWhatPaintingEachPieceInTurnShows) {
    constexpr int side = 300;
    const EngineWindow window{0, 0, 3000, 3000};
    std::vector<Figure> rubber;
    for (int16 i = 0; i < 96; ++i) {
        // Each piece has a start of its own on a grid of 24 by 4 places. This matters because a
        // second temporary draw of an equal shape would remove the first one instead of adding to
        // it.
        const auto x = static_cast<int16>(150 + 97 * (i % 24)),
                   y = static_cast<int16>(300 + 613 * (i / 24));
        // Pens stay the same for six pieces and line types for twelve: pieces 0 to 5 have pen 1
        // and 6 to 11 pen 2, both in type 1, and type 2 starts at piece 12.
        Figure f = line(x, y, static_cast<int16>(x + 400 - 37 * (i % 7)),
                        static_cast<int16>(y + 700 - 211 * (i % 5)),
                        static_cast<int16>(1 + (i / 6) % 4), static_cast<int16>(1 + (i / 12) % 3));
        switch (i % 5) {
        case 1:
            f.y2 = f.y1; // along a row
            break;
        case 2:
            f.kind = FigureKind::box;
            break;
        case 3:
            f.kind = i % 2 == 0 ? FigureKind::circle : FigureKind::arc;
            f.cx = x;
            f.cy = y;
            f.r = static_cast<int16>(150 + 20 * (i % 9));
            f.x1 = static_cast<int16>(x + f.r);
            f.y1 = y;
            f.x2 = x;
            f.y2 = static_cast<int16>(y + f.r);
            break;
        default:
            break;
        }
        rubber.push_back(f);
        // A text follows every eleventh piece, for the first time after piece 10, which splits the
        // run of pen 2 there. Whatever is painted together must not move across the text, or
        // crossings would come out in the wrong order.
        if (i % 11 == 10) {
            Figure t = lettering("RUN", x, y, 11585, 30274);
            t.pen = static_cast<int16>(1 + i % 8);
            rubber.push_back(t);
        }
    }
    // The reference: the same painter settings and the same view, one figure after another on a
    // fresh background. A scene that paints several figures together must still give the same
    // bytes, with later figures on top of earlier ones.
    const auto eachInTurn = [&](const std::vector<Figure>& figures) {
        Image image(side);
        cairo_t* cr = cairo_create(image.get());
        const FigurePainter painter(ViewTransform{window, side, side}, Edges::crisp);
        for (const Figure& f : figures) {
            painter.paint(cr, f);
        }
        cairo_destroy(cr);
        return image.bytes();
    };
    Scene scene(side, side, window);
    for (const Figure& f : rubber) {
        scene.draw(f, drawMode::temporary);
    }
    Image shown(side);
    cairo_t* cr = cairo_create(shown.get());
    scene.composeChanges(cr);
    cairo_destroy(cr);
    EXPECT_TRUE(shown.bytes() == eachInTurn(rubber));
}

// A view that changes while a rubber figure is shown: afterwards the figure,
// drawn again, leaves the screen at its place in the new view.
struct ViewChange {
    const char* name;
    EngineWindow window;
    // A side other than the test's 200 makes the test resize the scene, and the window of such a
    // case is then not used.
    int side;
};

class SceneViewChangeTest : public testing::TestWithParam<ViewChange> {};

TEST_P(SceneViewChangeTest, ARubberFigureDrawnAgainAfterTheViewChangesLeavesNothing) {
    constexpr int side = 200;
    Scene scene(side, side, {0, 0, 2000, 2000});
    scene.draw(line(0, 1000, 2000, 1000, 2), drawMode::permanent);
    const std::vector<Figure> rubber = {line(100, 150, 1500, 1700, 3),
                                        arc(1000, 1000, 400, 1400, 1000, 1000, 1400),
                                        lettering("RUBBER", 300, 400, 0, 32767)};
    for (const Figure& f : rubber) {
        scene.draw(f, drawMode::temporary);
    }
    Image before(side);
    cairo_t* cr = cairo_create(before.get());
    // The rubber figures are composed once in the old view, so anything the scene worked out for
    // them there is in place when the view changes.
    scene.composeChanges(cr);
    cairo_destroy(cr);

    const ViewChange& change = GetParam();
    if (change.side != side) {
        scene.resize(change.side, change.side);
    } else {
        scene.showWindow(change.window);
    }
    // The new image is composed without a call to markAllChanged, so the change of view has to
    // mark the whole surface itself. Drawing the figures again afterwards must find them by their
    // engine coordinates, although their pixels have moved.
    Image shown(change.side);
    cr = cairo_create(shown.get());
    scene.composeChanges(cr);
    for (const Figure& f : rubber) {
        scene.draw(f, drawMode::temporary);
    }
    scene.composeChanges(cr);
    cairo_destroy(cr);

    Image whole(change.side);
    scene.markAllChanged();
    cr = cairo_create(whole.get());
    scene.composeChanges(cr);
    cairo_destroy(cr);
    EXPECT_EQ(scene.temporaryCount(), 0u);
    EXPECT_TRUE(shown.bytes() == whole.bytes());
}

// The first case doubles the scale from 0.1 to 0.2 pixels a unit, the second keeps the scale and
// moves the window by 600 and 300 units, and the third gives the same window 300 pixels, 0.15 a
// unit.
INSTANTIATE_TEST_SUITE_P(Views, SceneViewChangeTest,
                         testing::Values(ViewChange{"zoomedIn", {0, 0, 1000, 1000}, 200},
                                         ViewChange{"panned", {600, 300, 2600, 2300}, 200},
                                         ViewChange{"resized", {0, 0, 2000, 2000}, 300}),
                         [](const testing::TestParamInfo<ViewChange>& view) {
                             return view.param.name;
                         });

TEST(PenStyleTest, EightPensAreClearlyDifferentFromEachOtherAndFromTheBackground) {
    // The inner loop starts after a, so each pair is compared once. The two checks after the loops
    // show that pen numbers just outside 1 to 8 fall back to the colour of pen 1.
    for (int16 a = 1; a <= 8; ++a) {
        EXPECT_GT(distance(penColour(a), drawingBackground), 0.5) << a;
        for (int16 b = static_cast<int16>(a + 1); b <= 8; ++b) {
            EXPECT_GT(distance(penColour(a), penColour(b)), 0.25) << a << " and " << b;
        }
    }
    EXPECT_EQ(distance(penColour(0), penColour(1)), 0);
    EXPECT_EQ(distance(penColour(9), penColour(1)), 0);
}

// The eight looks that the colour words and the DXF colours 1 to 8 name, at
// full strength.
struct NamedLook {
    const char* name;
    Rgb rgb;
};
constexpr std::array<NamedLook, 8> namedLooks{{{"red", {1, 0, 0}},
                                               {"yellow", {1, 1, 0}},
                                               {"green", {0, 1, 0}},
                                               {"cyan", {0, 1, 1}},
                                               {"blue", {0, 0, 1}},
                                               {"magenta", {1, 0, 1}},
                                               {"white", {1, 1, 1}},
                                               {"grey", {0.5, 0.5, 0.5}}}};

// Names a colour by the nearest entry of the table, so it gives a name for any colour and cannot
// tell that none fits well. For example (0.9, 0.2, 0.2) is 0.3 from red and about 0.58 from grey,
// and comes out as red. In a tie the earlier entry stays.
std::string lookOf(const Rgb& c) {
    const NamedLook* nearest = &namedLooks[0];
    for (const NamedLook& look : namedLooks) {
        if (distance(c, look.rgb) < distance(c, nearest->rgb)) {
            nearest = &look;
        }
    }
    return nearest->name;
}

// A colour at full strength: its strongest channel raised to 1.
Rgb brightened(const Rgb& c) {
    // The proportions of the channels are kept: (0, 0.3, 0.6) becomes (0, 0.5, 1). The strongest
    // channel must be above zero, since black would divide zero by zero. The test below therefore
    // deals with the white pen, which is black on paper, before it calls this.
    const double top = std::max({c.r, c.g, c.b});
    return {c.r / top, c.g / top, c.b / top};
}

struct PenLookCase {
    int16 pen;
    const char* look; // that the pen's colour word names
};

class PenLookTest : public ::testing::TestWithParam<PenLookCase> {};

TEST_P(PenLookTest, APenLooksAsItsColourWordNamesItOnTheScreenAndDarkerOnPaper) {
    const std::string look = GetParam().look;
    EXPECT_EQ(lookOf(penColour(GetParam().pen)), look);
    const Rgb paper = paperPenColour(GetParam().pen);
    // A white pen would not show on white paper, so it is expected to be pure black there. Grey
    // has to stay neutral and of middle strength, and is tested apart because brightening it would
    // give white. The other pens keep their hue with the strongest channel at no more than 0.75.
    if (look == "white") {
        EXPECT_EQ(distance(paper, {0, 0, 0}), 0);
    } else if (look == "grey") {
        EXPECT_EQ(paper.r, paper.g);
        EXPECT_EQ(paper.g, paper.b);
        EXPECT_GT(paper.r, 0.25);
        EXPECT_LT(paper.r, 0.75);
    } else {
        EXPECT_EQ(lookOf(brightened(paper)), look);
        EXPECT_LE(std::max({paper.r, paper.g, paper.b}), 0.75);
    }
}

INSTANTIATE_TEST_SUITE_P(Pens, PenLookTest,
                         ::testing::Values(PenLookCase{1, "blue"}, PenLookCase{2, "green"},
                                           PenLookCase{3, "cyan"}, PenLookCase{4, "red"},
                                           PenLookCase{5, "magenta"}, PenLookCase{6, "yellow"},
                                           PenLookCase{7, "white"}, PenLookCase{8, "grey"}),
                         [](const auto& tested) { return std::string(tested.param.look); });

// A DXF file with a line of each colour 1 to 8, imported at the scale 1 and
// drawn as a picture of a pixel a millimetre: each line shows in the colour of
// the pen of its look, and that colour looks as the DXF colour does.
struct DxfColourCase {
    int colour;
    int16 pen;
    const char* look;
};

class DxfColourPictureTest : public ::testing::TestWithParam<DxfColourCase> {};

TEST_P(DxfColourPictureTest, ALineOfADxfColourIsDrawnInThatColour) {
    testing_support::DxfSession d;
    setSheet(d.block, 800, 570, 40);
    std::string groups;
    for (int colour = 1; colour <= 8; ++colour) {
        // In DXF a group code stands on one line and its value on the next: 0 starts the entity,
        // 62 is the colour, 10 and 20 are the start, 11 and 21 the end. The line of colour 3, for
        // instance, runs from (0, 30) to (100, 30).
        groups += "0\nLINE\n62\n" + std::to_string(colour) + "\n10\n0\n20\n" +
                  std::to_string(10 * colour) + "\n11\n100\n21\n" + std::to_string(10 * colour) +
                  "\n";
    }
    ASSERT_EQ(d.import(testing_support::entitiesSection(groups), "1"), testing_support::redraw);
    // The drawing's first row is 10 and each line takes one row, in file order, so colour 1 is in
    // row 10 and colour 8 in row 17.
    const int row = 10 + GetParam().colour - 1;
    EXPECT_EQ(decodeAttributes(d.block.entities.word(row, 1)).pen, GetParam().pen);

    const auto file = d.temp.root / "colours.png";
    writePicture(d.block, d.temp.root, startWindow(d.block), file, PictureFormat::png, {800, 570});
    const Image png(cairo_image_surface_create_from_png(file.c_str()));
    // The lines lie from (50, 50) up in steps of 10 mm; the picture's rows run down.
    const int y = 570 - (50 + 10 * (GetParam().colour - 1));
    // The search starts from the background and keeps the pixel nearest to the expected pen. If
    // the line is missing, the colour stays near the background and fails the check after the
    // loop.
    Rgb drawn = drawingBackground;
    for (int dy = -1; dy <= 1; ++dy) {
        const Rgb p = png.pixel(100, y + dy);
        if (distance(p, penColour(GetParam().pen)) < distance(drawn, penColour(GetParam().pen))) {
            drawn = p;
        }
    }
    EXPECT_LT(distance(drawn, penColour(GetParam().pen)), 0.1);
    EXPECT_EQ(lookOf(drawn), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DxfColourPictureTest,
    ::testing::Values(DxfColourCase{1, 4, "red"}, DxfColourCase{2, 6, "yellow"},
                      DxfColourCase{3, 2, "green"}, DxfColourCase{4, 3, "cyan"},
                      DxfColourCase{5, 1, "blue"}, DxfColourCase{6, 5, "magenta"},
                      DxfColourCase{7, 7, "white"}, DxfColourCase{8, 8, "grey"}),
    [](const auto& tested) { return std::string(tested.param.look); });

// Stroked by Cairo one at a time, and set into the pixels together as the
// screen's drawing is.
class LineTypeTest : public ::testing::TestWithParam<bool> {};

TEST_P(LineTypeTest, EachLineTypeHasAPatternOfItsOwn) {
    constexpr int side = 400;
    Image image(side);
    cairo_t* cr = cairo_create(image.get());
    // The window is as wide in units as the image in pixels, so one unit is one pixel, and the
    // line of type t lies in row 400 - 40t.
    const FigurePainter painter(ViewTransform{{0, 0, side, side}, side, side}, Edges::crisp);
    std::vector<Figure> lines;
    for (int16 type = 1; type <= 8; ++type) {
        lines.push_back(
            line(0, static_cast<int16>(40 * type), side, static_cast<int16>(40 * type), 1, type));
    }
    if (GetParam()) {
        std::vector<const Figure*> all;
        for (const Figure& f : lines) {
            all.push_back(&f);
        }
        // The area handed to paintAll pairs the surface with the rectangles that may be painted,
        // here a single one over the whole image. The span points at this variable, so it must
        // outlive the call.
        const cairo_rectangle_int_t whole{0, 0, side, side};
        const PixelArea pixels{image.get(), {&whole, 1}};
        painter.paintAll(cr, all, &pixels);
    } else {
        for (const Figure& f : lines) {
            painter.paint(cr, f);
        }
    }
    cairo_destroy(cr);
    std::vector<std::string> patterns;
    for (int16 type = 1; type <= 8; ++type) {
        std::string lit;
        // Each row becomes a string of lit and dark pixels, with 20 pixels left out at both ends
        // so that how a line begins and ends plays no part. The entry at index 0 belongs to type
        // 1.
        for (int x = 20; x < side - 20; ++x) {
            lit += image.lit(x, side - 40 * type) ? '#' : '.';
        }
        patterns.push_back(lit);
    }
    EXPECT_EQ(patterns[0].find('.'), std::string::npos) << "type 1 is solid";
    for (std::size_t a = 1; a < patterns.size(); ++a) {
        EXPECT_NE(patterns[a].find('.'), std::string::npos) << "type " << a + 1 << " has gaps";
        EXPECT_NE(patterns[a].find('#'), std::string::npos) << "type " << a + 1 << " shows";
        for (std::size_t b = 0; b < a; ++b) {
            EXPECT_NE(patterns[a], patterns[b]) << "types " << a + 1 << " and " << b + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CairoAndPixels, LineTypeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& way) {
                             return way.param ? "IntoPixels" : "ByCairo";
                         });

// Segments set straight into pixels, on a 50 x 50 surface.
class PixelLinesTest : public ::testing::Test {
protected:
    static constexpr int side = 50;
    struct Segment {
        // Pixel positions, with both end pixels belonging to the segment, so equal ends still
        // light one pixel.
        std::int64_t x0, y0, x1, y1;
    };
    // Each segment a path of its own.
    void paint(const Image& into, std::span<const Segment> segments,
               std::span<const cairo_rectangle_int_t> clip, std::span<const double> dashes = {},
               const Rgb& colour = penColour(1)) {
        // Colour and dashes are set before the first path begins. Since startPath is called for
        // each segment, the dash pattern begins anew each time, and the tests of a single path
        // that goes on use PixelLines directly.
        PixelLines out(into.get(), clip);
        out.setColour(colour);
        out.setDashes(dashes);
        for (const Segment& s : segments) {
            out.startPath();
            out.segment(s.x0, s.y0, s.x1, s.y1);
        }
    }
    // A clip over the whole surface. It is a member because the tests pass it as a span, which
    // points at it and does not copy it.
    const cairo_rectangle_int_t whole{0, 0, side, side};
};

// Shallow and steep, every way round, and a single point: a segment lights
// one pixel for each pixel along its longer side, each the one the true line
// through the end pixels' centres passes nearest, and nothing beyond its ends.
TEST_F(PixelLinesTest, ASegmentLightsThePixelsNearestItsLineAndNoOthers) {
    for (const Segment& s : std::initializer_list<Segment>{{0, 0, 30, 0},
                                                           {0, 3, 0, 40},
                                                           {2, 2, 40, 40},
                                                           {40, 40, 2, 2},
                                                           {5, 40, 45, 12},
                                                           {45, 12, 5, 40},
                                                           {10, 3, 17, 44},
                                                           {17, 44, 10, 3},
                                                           {3, 37, 41, 36},
                                                           {49, 0, 0, 49},
                                                           {20, 20, 20, 20}}) {
        SCOPED_TRACE(testing::Message()
                     << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")");
        const Image image(side);
        const Segment one[] = {s};
        paint(image, one, {&whole, 1});
        // The longer side decides which way the line is walked, and at equal lengths it is x. From
        // here on, along is the coordinate on that side and across is the other one.
        const bool alongX = std::abs(s.x1 - s.x0) >= std::abs(s.y1 - s.y0);
        const auto lowX = static_cast<int>(std::min(s.x0, s.x1));
        const auto highX = static_cast<int>(std::max(s.x0, s.x1));
        const auto lowY = static_cast<int>(std::min(s.y0, s.y1));
        const auto highY = static_cast<int>(std::max(s.y0, s.y1));
        EXPECT_TRUE(image.lit(static_cast<int>(s.x0), static_cast<int>(s.y0)));
        EXPECT_TRUE(image.lit(static_cast<int>(s.x1), static_cast<int>(s.y1)));
        // If the whole surface has no more lit pixels than the box spanned by the two ends,
        // nothing was lit outside that box.
        EXPECT_EQ(image.litPixels(0, 0, side - 1, side - 1),
                  image.litPixels(lowX, lowY, highX, highY))
            << "lit beyond the ends";
        const int first = alongX ? lowX : lowY, last = alongX ? highX : highY;
        for (int along = first; along <= last; ++along) {
            std::vector<int> acrossLit;
            for (int across = alongX ? lowY : lowX; across <= (alongX ? highY : highX); ++across) {
                if (alongX ? image.lit(along, across) : image.lit(across, along)) {
                    acrossLit.push_back(across);
                }
            }
            ASSERT_EQ(acrossLit.size(), 1u) << "at " << along;
            // Here a stands for the longer direction and b for the other, so one formula serves
            // shallow and steep segments. From (5, 40) to (45, 12), at x = 15, it gives 40 + 10 *
            // -28 / 40 = 33. The longer side is zero for a single point alone, and there the start
            // is used so that nothing is divided by zero.
            const double a0 = static_cast<double>(alongX ? s.x0 : s.y0);
            const double b0 = static_cast<double>(alongX ? s.y0 : s.x0);
            const double da = static_cast<double>(alongX ? s.x1 - s.x0 : s.y1 - s.y0);
            const double db = static_cast<double>(alongX ? s.y1 - s.y0 : s.x1 - s.x0);
            const double trueAcross = da == 0 ? b0 : b0 + (along - a0) * db / da;
            // Half a pixel is allowed in full, so where the true line passes exactly between two
            // pixels, either of them is accepted.
            EXPECT_LE(std::abs(acrossLit.front() - trueAcross), 0.5) << "at " << along;
        }
    }
}

TEST_F(PixelLinesTest, EachPenSetsTheBytesCairoPaintsItIn) {
    for (int16 pen = 1; pen <= 8; ++pen) {
        SCOPED_TRACE(testing::Message() << "pen " << pen);
        const Image image(side);
        const Segment dot[] = {{10, 10, 10, 10}};
        paint(image, dot, {&whole, 1}, {}, penColour(pen));
        cairo_t* cr = cairo_create(image.get());
        const Rgb c = penColour(pen);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        // A rectangle on whole pixel borders covers its pixel completely, so Cairo writes the
        // colour without blending. The comparison then shows that both ways round the channels to
        // the same bytes.
        cairo_rectangle(cr, 20, 20, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(image.rgb(10, 10), image.rgb(20, 20));
    }
}

// Dashes start at the start of a path: along it, the runs of lit and of dark
// pixels follow the pattern's lengths in turn, each within a pixel of its
// length, the way round the segment runs.
TEST_F(PixelLinesTest, DashesRunFromTheStartOfAPathInThePatternsLengths) {
    // Type 1 is left out because it is solid and has no pattern to measure.
    for (int16 type = 2; type <= 8; ++type) {
        const std::span<const double> pattern = dashPattern(type);
        for (const Segment& s :
             std::initializer_list<Segment>{{0, 5, 49, 5}, {49, 5, 0, 5}, {7, 0, 7, 49}}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << type << " from (" << s.x0 << ", " << s.y0 << ")");
            const Image image(side);
            const Segment one[] = {s};
            paint(image, one, {&whole, 1}, pattern);
            std::vector<int> runs; // lengths of lit and dark runs in turn, lit first
            bool wasLit = true;
            for (int k = 0; k < side; ++k) {
                // Walks from the segment's start towards its end, whichever way that is, because
                // the dashes are counted from there. For the segment from 49 down to 0, x falls as
                // k grows.
                const std::int64_t x = s.x0 + (s.x1 > s.x0 ? k : s.x1 < s.x0 ? -k : 0);
                const std::int64_t y = s.y0 + (s.y1 > s.y0 ? k : 0);
                const bool lit = image.lit(static_cast<int>(x), static_cast<int>(y));
                // A run starts at the first pixel and wherever lit and dark change over. Its
                // number must fit, with even runs lit and odd ones dark, so the first pixel has to
                // be lit. Two lit pixels, a dark one and a lit one would give the runs 2, 1, 1.
                if (runs.empty() || lit != wasLit) {
                    ASSERT_EQ(lit, runs.size() % 2 == 0) << "at " << k;
                    runs.push_back(0);
                    wasLit = lit;
                }
                ++runs.back();
            }
            ASSERT_GT(runs.size(), 2u);
            runs.pop_back(); // cut short by the end
            for (std::size_t i = 0; i < runs.size(); ++i) {
                // The pattern repeats after its last length, hence the remainder. Lengths need not
                // be whole pixels, so a run may differ from its length by less than one.
                EXPECT_LT(std::abs(runs[i] - pattern[i % pattern.size()]), 1.0) << "run " << i;
            }
        }
    }
}

TEST_F(PixelLinesTest, DashesGoOnFromOneSegmentOfAPathToTheNext) {
    const std::span<const double> pattern = dashPattern(5);
    const Image inOne(side), inPieces(side);
    const Segment one[] = {{0, 20, 49, 20}};
    paint(inOne, one, {&whole, 1}, pattern);
    {
        PixelLines out(inPieces.get(), {&whole, 1});
        out.setColour(penColour(1));
        out.setDashes(pattern);
        // One path is started for the three segments. They share the pixels 13 and 31, and each of
        // these must count once along the dashes, or the pattern would slip by a pixel at every
        // joint and the bytes would differ from the line drawn in one.
        out.startPath();
        out.segment(0, 20, 13, 20);
        out.segment(13, 20, 31, 20);
        out.segment(31, 20, 49, 20);
    }
    EXPECT_TRUE(inOne.bytes() == inPieces.bytes());
}

// Painted through a clip of scattered rectangles, one reaching past the
// surface: within them the pixels are as painted whole, outside untouched.
TEST_F(PixelLinesTest, AClipKeepsToItsRectanglesAndChangesNoPixelThere) {
    const Segment segments[] = {{0, 0, 49, 49},  {49, 3, 0, 31},  {12, 49, 30, 0},
                                {0, 25, 49, 25}, {25, 0, 25, 49}, {3, 44, 47, 40}};
    // The third rectangle runs past the right and lower edges and the last one begins left of the
    // surface at -4, so the painter has to cut them to the surface before it writes to memory.
    const cairo_rectangle_int_t clip[] = {
        {3, 3, 10, 7}, {20, 0, 5, 50}, {35, 30, 30, 30}, {0, 44, 15, 6}, {-4, 20, 8, 8}};
    for (const bool dashed : {false, true}) {
        SCOPED_TRACE(dashed ? "dashed" : "solid");
        // With dashes the position in the pattern must be counted from the start of the path, also
        // through the parts that the clip hides. Counting from where the line enters a rectangle
        // would shift the dashes against the unclipped image.
        const std::span<const double> dashes = dashed ? dashPattern(8) : std::span<const double>{};
        const Image painted(side), clipped(side), untouched(side);
        paint(painted, segments, {&whole, 1}, dashes);
        paint(clipped, segments, clip, dashes);
        int within = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // A rectangle includes its left and top edges but not x + width or y + height, so
                // the first one covers columns 3 to 12 and rows 3 to 9.
                const bool inClip = std::any_of(std::begin(clip), std::end(clip), [&](auto& r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                });
                within += inClip && painted.lit(x, y) ? 1 : 0;
                EXPECT_EQ(clipped.rgb(x, y), inClip ? painted.rgb(x, y) : untouched.rgb(x, y))
                    << x << ", " << y;
            }
        }
        // Makes sure that the clip lets through a fair number of lit pixels, since two images
        // showing bare background there would match as well.
        EXPECT_GT(within, 40);
    }
}

// A small drawing of every kind of entity. Millimetre values are exact in
// binary, so their engine units are worked out by hand: 40 units a millimetre.
class EntityFiguresTest : public ::testing::Test {
protected:
    EntityFiguresTest() {
        EntityTable& t = c.entities;
        // A point takes two neighbouring columns of a row, x first.
        auto point = [&](int row, int column, float x, float y) {
            t.setReal(row, column, x);
            t.setReal(row, column + 1, y);
        };
        // The attribute values as the expectations below bear them out: class, level, line type,
        // pen, a value whose meaning depends on the class, and the number of rows. That fifth
        // value is the number of characters for a text and the arrow code for a dimension line.
        t.setWord(10, 1, packAttributes({entityClass::line, 1, 3, 2, 0, 1}));
        point(10, 2, 0.0625f, 0.1875f); // 2.5 and 7.5 units: a half goes to the even neighbour
        point(10, 4, 10, -10);
        // A circle and an arc take two rows, the second with the angles and the centre. No radius
        // is stored: the point (15, 10) lies 5 mm from the centre (10, 10), which makes the 200
        // units expected below.
        t.setWord(11, 1, packAttributes({entityClass::circle, 1, 1, 4, 0, 2}));
        point(11, 2, 15, 10);
        point(11, 4, 15, 10);
        t.setWord(12, 1, packAngleWord(0, 360));
        point(12, 2, 10, 10);
        t.setWord(13, 1, packAttributes({entityClass::arc, 1, 1, 1, 0, 2}));
        point(13, 2, 20, 10);
        point(13, 4, 10, 20);
        t.setWord(14, 1, packAngleWord(0, 90));
        point(14, 2, 10, 10);
        // Row 15 stays cleared; row 16 is on a level that is switched off.
        t.setWord(16, 1, packAttributes({entityClass::line, 4, 1, 1, 0, 1}));
        c.levelOn(4) = 0;
        t.setWord(17, 1, packAttributes({entityClass::text, 5, 2, 3, 5, 3}));
        point(17, 2, 1, 2);
        point(17, 4, 11, 2);
        // The size of the lettering is in the first column of the text's second and third rows:
        // 2.5 mm gives 100 units, and -3.5 mm gives 140, so the sign does not reach the figure.
        t.setReal(18, 1, 2.5f);
        point(18, 2, 1, 5.5f);
        t.setReal(19, 1, -3.5f);
        // Characters are stored four to a column and padded with blanks. The length of 5 in the
        // attribute word tells that the text ends after the O.
        t.setCharacters(19, 2, "HELL");
        t.setCharacters(19, 3, "O   ");
        // A reference to a symbol in two rows, with opposite corners of its box in the second. The
        // shelf below finds no file for it, so the box itself is shown.
        t.setWord(20, 1, packAttributes({entityClass::symbolInsert, 1, 2, 2, 0, 2}));
        point(21, 2, 30, 30);
        point(21, 4, 40, 35);
        t.setWord(22, 1, packAttributes({entityClass::line, 1, 1, 1, 0, 1}));
        // The count is one past the last row in use, so row 21 is the last one read and a test
        // that adds an entity starts at row 22 and raises the count.
        c.entityCount = 22; // row 22 is past the drawing
    }
    CommonBlock c = testing_support::fortyUnitsBlock();
    // Its root holds no symbol files.
    TempRoot temp;
    // Members are built in the order they are declared, so the temporary folder has to stand
    // before the shelf that is made from its path.
    SymbolShelf symbols{temp.root};
};

TEST_F(EntityFiguresTest, GivesTheFiguresTheCommandsWouldDraw) {
    const std::vector<Figure> f = entityFigures(c, symbols);
    // One figure each for the line, the circle, the arc and the text, and four for the sides of
    // the symbol's box. The cleared row, the row on the level that is off and row 22 add none.
    // Figures come in row order, and the tests below rely on these being the first eight.
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0].kind, FigureKind::line);
    EXPECT_EQ(f[0].x1, 2);
    EXPECT_EQ(f[0].y1, 8);
    EXPECT_EQ(f[0].x2, 400);
    EXPECT_EQ(f[0].y2, -400);
    EXPECT_EQ(f[0].lineType, 3);
    EXPECT_EQ(f[0].pen, 2);

    EXPECT_EQ(f[1].kind, FigureKind::circle);
    EXPECT_EQ(f[1].cx, 400);
    EXPECT_EQ(f[1].cy, 400);
    EXPECT_EQ(f[1].r, 200);
    EXPECT_EQ(f[1].pen, 4);

    EXPECT_EQ(f[2].kind, FigureKind::arc);
    EXPECT_EQ(f[2].r, 400);
    EXPECT_EQ(f[2].x1, 800);
    EXPECT_EQ(f[2].y1, 400);
    EXPECT_EQ(f[2].x2, 400);
    EXPECT_EQ(f[2].y2, 800);

    EXPECT_EQ(f[3].kind, FigureKind::lettering);
    EXPECT_EQ(f[3].characters, "HELLO");
    EXPECT_EQ(f[3].x1, 40);
    EXPECT_EQ(f[3].y1, 80);
    EXPECT_EQ(f[3].style, (TextStyle{100, 140, 2, 0, 32767, 0}));
    EXPECT_EQ(f[3].pen, 3);

    // The symbol reference: its box, bottom, right, top, left, in pen 1.
    const int16 x1 = 1200, y1 = 1200, x2 = 1600, y2 = 1400;
    const int16 ends[4][4] = {
        {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (int i = 0; i < 4; ++i) {
        const Figure& side = f[static_cast<std::size_t>(4 + i)];
        EXPECT_EQ(side.kind, FigureKind::line);
        EXPECT_EQ((std::array<int16, 4>{side.x1, side.y1, side.x2, side.y2}),
                  (std::array<int16, 4>{ends[i][0], ends[i][1], ends[i][2], ends[i][3]}));
        EXPECT_EQ(side.pen, 1);
    }
}

TEST_F(EntityFiguresTest, ADimensionShowsItsLineItsTextAndItsArrows) {
    EntityTable& t = c.entities;
    t.setWord(22, 1, packAttributes({entityClass::dimensionLine, 1, 2, 6, 1, 4}));
    t.setReal(22, 2, 0);
    t.setReal(22, 3, 50);
    t.setReal(22, 4, 100);
    t.setReal(22, 5, 50);
    // The dimension takes rows 22 to 25 as one entity, and its second row carries an attribute
    // word for the text, laid out as a text of three rows. The text keeps its own pen 7 apart from
    // the line's pen 6, and starts at (40, 52), that is at 1600 and 2080 units.
    t.setWord(23, 1, packAttributes({entityClass::dimensionLine, 1, 1, 7, 6, 3}));
    t.setReal(23, 2, 40);
    t.setReal(23, 3, 52);
    t.setReal(23, 4, 55);
    t.setReal(23, 5, 52);
    t.setReal(24, 1, -2.5f);
    t.setReal(24, 2, 40);
    t.setReal(24, 3, 55.5f);
    t.setReal(25, 1, -3.5f);
    t.setCharacters(25, 2, "100.");
    t.setCharacters(25, 3, "00  ");
    c.entityCount = 26;
    const std::vector<Figure> f = entityFigures(c, symbols);
    // The eight figures of the fixture, then the dimension line, its text and two strokes for the
    // arrow at each end.
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[8].kind, FigureKind::line);
    EXPECT_EQ((std::array<int16, 6>{f[8].x1, f[8].y1, f[8].x2, f[8].y2, f[8].lineType, f[8].pen}),
              (std::array<int16, 6>{0, 2000, 4000, 2000, 2, 6}));
    EXPECT_EQ(f[9].kind, FigureKind::lettering);
    EXPECT_EQ(f[9].characters, "100.00");
    EXPECT_EQ((std::array<int16, 2>{f[9].x1, f[9].y1}), (std::array<int16, 2>{1600, 2080}));
    EXPECT_EQ(f[9].style, (TextStyle{100, 140, 1, 0, 32767, 0}));
    EXPECT_EQ(f[9].pen, 7);
    // Arrow code 1: the host's open arrow (3 mm back and 1 to each side of its
    // tip) at both ends, pointing away from the line, in its own pen 1.
    const std::array<std::array<int16, 4>, 4> arrows{{{120, 1960, 0, 2000},
                                                      {0, 2000, 120, 2040},
                                                      {3880, 2040, 4000, 2000},
                                                      {4000, 2000, 3880, 1960}}};
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const Figure& stroke = f[10 + i];
        EXPECT_EQ(stroke.kind, FigureKind::line);
        EXPECT_EQ((std::array<int16, 4>{stroke.x1, stroke.y1, stroke.x2, stroke.y2}), arrows[i]);
        EXPECT_EQ(stroke.pen, 1);
    }
}

TEST_F(EntityFiguresTest, ADimensionWithoutArrowsOrWithASymbolTheHostLacksShowsNone) {
    EntityTable& t = c.entities;
    // Code 0 asks for no arrow, and code 10 for a symbol that the host's table lacks. Both must
    // leave the dimension line as the ninth figure, and since the entity has a single row it has
    // no text either.
    for (const int code : {0, 10}) {
        t.setWord(22, 1, packAttributes({entityClass::dimensionLine, 1, 1, 1, code, 1}));
        t.setReal(22, 4, 100);
        c.entityCount = 23;
        const std::vector<Figure> f = entityFigures(c, symbols);
        EXPECT_EQ(f.size(), 9u) << "arrow code " << code;
    }
}

// A row of class 7 shows the host's symbol at its place: the open arrow, two
// strokes from its tip at (50, 50) to 3 mm back and 1 mm to either side.
TEST_F(EntityFiguresTest, ASymbolOfTheHostsTableShowsItsStrokesAtItsPlace) {
    const Point base{c.symbolTable(1, 1), c.symbolTable(1, 2)};
    writeSymbolFromTable(c.entities, 22, {1, 1, {50, 50}, 1, 1, 0, base});
    c.entityCount = 24;
    const std::vector<Figure> f = entityFigures(c, symbols);
    ASSERT_EQ(f.size(), 10u);
    for (std::size_t i = 8; i < f.size(); ++i) {
        const Figure& stroke = f[i];
        EXPECT_EQ(stroke.kind, FigureKind::line);
        // Strokes may be stored in either direction, so the test asks that exactly one end is at
        // the tip, 50 mm or 2000 units both ways. The other end is then 120 units off along one
        // axis and 40 along the other, and adding the two makes the check independent of the side.
        const bool fromTip = stroke.x1 == 2000 && stroke.y1 == 2000;
        const bool toTip = stroke.x2 == 2000 && stroke.y2 == 2000;
        ASSERT_NE(fromTip, toTip) << "stroke " << i;
        const int16 x = fromTip ? stroke.x2 : stroke.x1, y = fromTip ? stroke.y2 : stroke.y1;
        EXPECT_EQ(std::abs(x - 2000) + std::abs(y - 2000), 120 + 40) << "stroke " << i;
    }
}

TEST_F(EntityFiguresTest, AnEntityWhoseRowsRunPastTheDrawingIsLeftOut) {
    c.entityCount = 18; // the text needs rows 17 to 19
    const std::vector<Figure> f = entityFigures(c, symbols);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f.back().kind, FigureKind::arc);
}

class PictureTest : public ::testing::Test {
protected:
    PictureTest() {
        // A line in pen 5 from 100 to 700 mm, halfway up a sheet that is 570 mm high. The tests
        // below look for it in the middle row of the picture.
        c.entities.setWord(10, 1, packAttributes({entityClass::line, 1, 1, 5, 0, 1}));
        c.entities.setReal(10, 2, 100);
        c.entities.setReal(10, 3, 285);
        c.entities.setReal(10, 4, 700);
        c.entities.setReal(10, 5, 285);
        c.entityCount = 11;
    }
    TempRoot temp;
    CommonBlock c = testing_support::fortyUnitsBlock();
    // Worked out from the block, so it must be declared after it. The constructor's body adds the
    // line afterwards.
    EngineWindow sheet = startWindow(c);
};

TEST_F(PictureTest, APngShowsTheDrawingInTheWindow) {
    const auto file = temp.root / "drawing.png";
    writePicture(c, temp.root, sheet, file, PictureFormat::png, {800, 570});
    const Image png(cairo_image_surface_create_from_png(file.c_str()));
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png.get()), 800);
    // One pixel a millimetre: the line runs across the middle row.
    EXPECT_LT(distance(png.pixel(400, 285), penColour(5)), 0.1);
    EXPECT_FALSE(png.litNear(50, 285));
    EXPECT_FALSE(png.litNear(400, 270));
}

TEST_F(PictureTest, SvgAndPdfFilesAreWritten) {
    writePicture(c, temp.root, sheet, temp.root / "d.svg", PictureFormat::svg, {800, 570});
    writePicture(c, temp.root, sheet, temp.root / "d.pdf", PictureFormat::pdf, {800, 570});
    // rfind with a start of 0 can match at the very beginning alone, so these checks ask for the
    // format's signature as the first bytes of the file.
    EXPECT_EQ(fileBytes(temp.root / "d.svg").rfind("<?xml", 0), 0u);
    EXPECT_NE(fileBytes(temp.root / "d.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(fileBytes(temp.root / "d.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(PictureTest, APictureThatCannotBeWrittenIsAFailure) {
    // The folder of the target does not exist. The failure has to reach the caller as a
    // PictureError and must not pass in silence.
    EXPECT_THROW(writePicture(c, temp.root, sheet, temp.root / "no" / "such" / "d.png",
                              PictureFormat::png, {100, 100}),
                 PictureError);
}

// A picture that the disc has no room for, written as a screen or as a plot:
// a failure that says so, the old picture whole and no temporary file left.
struct FullDiscCase {
    const char* name;
    PictureFormat format;
    bool plot;
};

class PictureFullDiscTest : public PictureTest,
                            public ::testing::WithParamInterface<FullDiscCase> {};

TEST_P(PictureFullDiscTest, KeepsTheOldPicture) {
    const auto file = temp.root / "drawing.picture";
    const std::string old = "the picture written before";
    testing_support::putFile(file, old);
    std::string told;
    {
        // Less room than the smallest of the pictures takes.
        const testing_support::FileSizeLimit full(100);
        try {
            if (GetParam().plot) {
                writePlot(c, temp.root, file, GetParam().format, {});
            } else {
                writePicture(c, temp.root, sheet, file, GetParam().format, {800, 570});
            }
        } catch (const PictureError& failed) {
            told = failed.what();
        }
    }
    EXPECT_EQ(told,
              "cannot write the picture " + file.string() + ": disc full writing " + file.string());
    // The three outcomes belong together: the message names the file, the old content is still
    // there, and no half-written temporary file remains in the folder.
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_TRUE(testing_support::temporaryFilesIn(temp.root).empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFullDiscTest,
                         ::testing::Values(FullDiscCase{"png", PictureFormat::png, false},
                                           FullDiscCase{"svg", PictureFormat::svg, false},
                                           FullDiscCase{"pdf", PictureFormat::pdf, false},
                                           FullDiscCase{"pngPlot", PictureFormat::png, true},
                                           FullDiscCase{"svgPlot", PictureFormat::svg, true},
                                           FullDiscCase{"pdfPlot", PictureFormat::pdf, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

constexpr Rgb paper{1, 1, 1};

// Whether a pixel is white paper inked with `pen`: on the way from white to
// the pen's colour (a line of a pixel's width covers two pixels in part), at
// least a third of it.
bool inkedWith(const Rgb& pixel, const Rgb& pen) {
    // The pixel is projected onto the straight way from white to the pen's colour, with 0 at white
    // and 1 at the full colour. With a black pen, a pixel of (0.5, 0.5, 0.5) gives 0.5 and passes,
    // and one of (0.8, 0.8, 0.8) gives 0.2 and fails. The distance from that way then rejects inks
    // of another hue. The pen must not be white, as the divisor would be zero.
    const double dr = paper.r - pen.r, dg = paper.g - pen.g, db = paper.b - pen.b;
    const double along =
        ((paper.r - pixel.r) * dr + (paper.g - pixel.g) * dg + (paper.b - pixel.b) * db) /
        (dr * dr + dg * dg + db * db);
    const Rgb onTheWay{paper.r - along * dr, paper.g - along * dg, paper.b - along * db};
    return along > 1.0 / 3 && distance(pixel, onTheWay) < 0.08;
}

// The page's width and height in points, as the PDF's media box gives them.
std::pair<double, double> pdfPage(const std::string& pdf) {
    const auto box = pdf.find("/MediaBox");
    EXPECT_NE(box, std::string::npos);
    // The corner starts at -1, so if the numbers cannot be read the checks for zero fail. The size
    // is in points, 72 to an inch: a page 800 mm wide is about 2267.7 points.
    double x0 = -1, y0 = -1, width = 0, height = 0;
    std::sscanf(pdf.c_str() + box, "/MediaBox [ %lf %lf %lf %lf", &x0, &y0, &width, &height);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    return {width, height};
}

// The picture test's line across the sheet at 285 mm, with a dashed line, a
// text and a line beyond the sheet's right edge below it.
class PlotTest : public PictureTest {
protected:
    PlotTest() {
        writeLine(c.entities, 11, {{entityClass::line, 1, 4, 2, 0, 1}, {100, 100}, {700, 100}});
        // The text takes three rows, 12 to 14, so the next line goes into row 15 and the count
        // becomes 16. The line in row 15 runs on to 1000 mm, past the sheet's edge at 800.
        writeStoredText(c.entities, 12, {entityClass::text, 5, 1, 1, 0, 0},
                        {{100, 50}, {150, 50}, {100, 60}, {150, 60}, 10, 10, "PLOT"}, 3);
        writeLine(c.entities, 15, {{entityClass::line, 1, 1, 1, 0, 1}, {600, 20}, {1000, 20}});
        c.entityCount = 16;
    }
    // Writes the plot and loads it again, at 4 pixels a millimetre of paper. Each call overwrites
    // the same file, which does no harm because the pixels are in memory by then. The Image is
    // built directly in the caller's variable, since it can be neither copied nor moved.
    Image png(const PlotOptions& options) {
        const auto file = temp.root / "plot.png";
        writePlot(c, temp.root, file, PictureFormat::png, options);
        return Image(cairo_image_surface_create_from_png(file.c_str()));
    }
};

TEST_F(PlotTest, TheSheetIsAPdfPageOfItsTrueSize) {
    writePlot(c, temp.root, temp.root / "sheet.pdf", PictureFormat::pdf, {});
    const std::string pdf = fileBytes(temp.root / "sheet.pdf");
    const auto [width, height] = pdfPage(pdf);
    EXPECT_NEAR(width / 72 * 25.4, 800, 0.01);
    EXPECT_NEAR(height / 72 * 25.4, 570, 0.01);
    // Texts are text, with their font in the file.
    EXPECT_NE(pdf.find("/Font"), std::string::npos);
}

TEST_F(PlotTest, OnWhitePaperAMillimetreIsAMillimetreAndPensAreDark) {
    const Image plot = png({});
    // 800 and 570 mm at 4 pixels each. A point x, y in millimetres is then at pixel (4x, 4(570 -
    // y)), which puts the line at 285 mm into row 1140 and its start into column 400.
    ASSERT_EQ(cairo_image_surface_get_width(plot.get()), 3200);
    ASSERT_EQ(cairo_image_surface_get_height(plot.get()), 2280);
    EXPECT_LT(distance(plot.pixel(10, 10), paper), 0.01);
    // The line at 285 mm from the bottom, in pen 5, from 100 to 700 mm.
    EXPECT_TRUE(inkedWith(plot.pixel(1600, 1140), paperPenColour(5)));
    // The same pixel must not pass for another pen, which shows that the ink test tells colours
    // apart.
    EXPECT_FALSE(inkedWith(plot.pixel(1600, 1140), paperPenColour(2)));
    EXPECT_TRUE(plot.litNear(402, 1140, 1, paper));
    EXPECT_FALSE(plot.litNear(396, 1140, 1, paper));
    EXPECT_FALSE(plot.litNear(1600, 1132, 1, paper));
    // The text's letters lie between its base and top lines.
    EXPECT_GT(plot.litPixels(400, 2040, 600, 2080, paper), 100);
    // The line beyond the sheet is cut at its edge.
    EXPECT_TRUE(plot.litNear(3190, 2200, 1, paper));
}

TEST_F(PlotTest, LineTypesAreDashesInMillimetresOfPaper) {
    const Image plot = png({});
    // DASHED: 6 mm drawn, 2 mm left out, from 100 mm at 100 mm up: y pixel 1880.
    for (int mm = 0; mm < 40; mm += 8) {
        // The pattern repeats every 8 mm, so x is the start of a dash. Twelve pixels on is 3 mm,
        // the middle of the dash, and 28 pixels on is 7 mm, the middle of the gap, both well away
        // from the blurred ends.
        const int x = (100 + mm) * 4;
        EXPECT_TRUE(plot.lit(x + 12, 1880, paper)) << mm;
        EXPECT_FALSE(plot.litNear(x + 28, 1880, 1, paper)) << mm;
    }
    EXPECT_TRUE(inkedWith(plot.pixel(412, 1880), paperPenColour(2)));
}

TEST_F(PlotTest, MonoPrintsEveryPenBlack) {
    // The options are the paper, landscape, black ink and a last member left empty. The second
    // probe is inside the first dash of the line in pen 2, so two different pens are seen to come
    // out black.
    const Image plot = png({Paper::sheet, false, true, {}});
    EXPECT_TRUE(inkedWith(plot.pixel(1600, 1140), Rgb{0, 0, 0}));
    EXPECT_TRUE(inkedWith(plot.pixel(412, 1880), Rgb{0, 0, 0}));
}

TEST_F(PlotTest, OnA4TheSheetIsScaledDownWithTheScaleWrittenInTheCorner) {
    writePlot(c, temp.root, temp.root / "a4.pdf", PictureFormat::pdf, {Paper::a4, true, false, {}});
    const auto [width, height] = pdfPage(fileBytes(temp.root / "a4.pdf"));
    EXPECT_NEAR(width / 72 * 25.4, 297, 0.01);
    EXPECT_NEAR(height / 72 * 25.4, 210, 0.01);
    // 800 x 570 mm into 277 x 190 mm: 1:3, the sheet 266.7 x 190 mm, centred.
    const Image plot = png({Paper::a4, true, false, {}});
    // An A4 page lying on its side is 297 x 210 mm, again at 4 pixels a millimetre. The scale
    // shrinks the sheet and leaves the resolution of the paper as it is.
    ASSERT_EQ(cairo_image_surface_get_width(plot.get()), 1188);
    ASSERT_EQ(cairo_image_surface_get_height(plot.get()), 840);
    // The line at 285 mm is at 95 mm of the sheet, 10 mm above the paper's lower margin.
    const int lineY = 840 - (10 + 95) * 4;
    EXPECT_TRUE(plot.litNear(594, lineY, 1, paper));
    // The scale's figures below the sheet at the right, and nothing at the left.
    EXPECT_GT(plot.litPixels(1080, 810, 1148, 826, paper), 20);
    // Rows 810 to 826 are 202.5 to 206.5 mm down the page, in the margin under the sheet, which
    // ends at 200. This block mirrors the one at the right, so a mark drawn along the whole margin
    // would fail here.
    EXPECT_EQ(plot.litPixels(40, 810, 108, 826, paper), 0);
}

struct LayoutCase {
    Paper paper;
    bool landscape;
    const char* scale;
    double pageWidth, pageHeight;
};

class PlotLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlotLayoutTest, TakesTheLargestScaleOfTheSeriesThatFits) {
    const LayoutCase& want = GetParam();
    // A margin of 10 mm is kept on each side, so the sheet has to fit into the page less 20 mm. On
    // A3 that is 400 x 277 mm: at 1:2 the sheet would be 285 mm high, just too much, so 1:2.5 is
    // taken. On A0 there is room for more than full size, and the expected scale is still 1:1.
    const PlotLayout layout =
        plotLayout(testing_support::fortyUnitsBlock(), {want.paper, want.landscape, false, {}});
    EXPECT_EQ(layout.scaleText, want.scale);
    EXPECT_EQ(layout.pageWidth, want.pageWidth);
    EXPECT_EQ(layout.pageHeight, want.pageHeight);
    EXPECT_LE(layout.sheetWidth, want.pageWidth - 20 + 1e-9);
    EXPECT_LE(layout.sheetHeight, want.pageHeight - 20 + 1e-9);
    // Equal space at the left and the right, which means the sheet is centred across the page. The
    // small tolerances absorb rounding in the division by the scale.
    EXPECT_NEAR(layout.sheetX * 2 + layout.sheetWidth, want.pageWidth, 1e-9);
}

// The sheet of 800 x 570 mm.
INSTANTIATE_TEST_SUITE_P(Papers, PlotLayoutTest,
                         ::testing::Values(LayoutCase{Paper::a4, false, "1:5", 210, 297},
                                           LayoutCase{Paper::a4, true, "1:3", 297, 210},
                                           LayoutCase{Paper::a3, true, "1:2.5", 420, 297},
                                           LayoutCase{Paper::a2, true, "1:1.5", 594, 420},
                                           LayoutCase{Paper::a1, false, "1:1.5", 594, 841},
                                           LayoutCase{Paper::a0, true, "1:1", 1189, 841}));

TEST(PlotLayoutTest, TheSheetsOwnPageIsTheSheet) {
    // With default options the page is the sheet itself, without margins and at full size, and no
    // scale is written. Paper names are matched exactly: a small letter or a size that is not
    // offered gives an empty result.
    const PlotLayout layout = plotLayout(testing_support::fortyUnitsBlock(), {});
    EXPECT_EQ(layout.pageWidth, 800);
    EXPECT_EQ(layout.pageHeight, 570);
    EXPECT_EQ(layout.scale, 1);
    EXPECT_TRUE(layout.scaleText.empty());
    EXPECT_TRUE(paperOf("A3") == Paper::a3);
    EXPECT_FALSE(paperOf("A5"));
    EXPECT_FALSE(paperOf("a4"));
}

TEST(PictureSizeTest, TakesWidthByHeightWithinItsRange) {
    const auto size = pictureSizeOf("800x600");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 800);
    EXPECT_EQ(size->height, 600);
    // This pair stands at both limits, 16384 and 16, and the first two refused texts are one
    // beyond them. The others show that both numbers are needed, that the sign between them is a
    // small x and that no blank may stand inside.
    EXPECT_TRUE(pictureSizeOf("16384x16"));
    for (const char* refused : {"15x20", "16385x16", "800x", "x600", "800*600", "80 0x600", ""}) {
        EXPECT_FALSE(pictureSizeOf(refused)) << refused;
    }
}

TEST(ScreenTextTest, CodePageSignsBecomeTheirsAndControlCharactersBlanks) {
    // The byte 0xF8 is the degree sign in the old PC code page, and so are 0xF1, 0xFD and 0xE6 the
    // plus-minus sign, the raised two and the micro sign. The byte 0xE9 on the other hand gives
    // the accented e, as in Latin-1.
    EXPECT_EQ(utf8OfScreenText("A= 45\xf8 30'"), "A= 45\u00b0 30'");
    EXPECT_EQ(utf8OfScreenText("\xf1\xfd\xe6"), "\u00b1\u00b2\u00b5");
    EXPECT_EQ(utf8OfScreenText("caf\xe9"), "caf\u00e9");
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end. Zero and tab each become one blank, so the characters after them keep their columns.
    EXPECT_EQ(utf8OfScreenText(std::string("a\0b\tc", 5)), "a b c");
}

TEST(TextWindowTest, PrintsIntoItsCellsAndCutsWhatFallsOutside) {
    TextWindow w;
    EXPECT_TRUE(w.empty());
    // Rows and columns count from 1, up to 25 and 80. From column 78 there is room for three
    // letters, and the rest is dropped and does not go on in row 16.
    w.printAt("Warning", 15, 78, 2);
    EXPECT_EQ(w.cell(15, 78).character, 'W');
    EXPECT_EQ(w.cell(15, 80).character, 'r');
    EXPECT_EQ(w.cell(15, 80).colour, 2);
    EXPECT_FALSE(w.cell(16, 1).written);
    w.printAt("lost", 26, 1, 2);
    // The arguments are the first row and column and then the number of rows and columns, so this
    // clears rows 14 to 23 in columns 1 to 79 and leaves the letter in column 80. Once that is
    // cleared too the window is empty, which shows that the text for row 26 was not kept anywhere.
    w.clear(14, 1, 10, 79);
    EXPECT_FALSE(w.cell(15, 78).written);
    EXPECT_TRUE(w.cell(15, 80).written);
    w.clear(15, 80, 1, 1);
    EXPECT_TRUE(w.empty());
}

struct SymbolRowCase {
    const char* row;
    // The column where the row's text is printed. At 2 there is an unwritten cell before the
    // symbol's name, which the choice has to pass over.
    int column;
    std::optional<int> choice;
};

class TextWindowChoiceTest : public testing::TestWithParam<SymbolRowCase> {};

TEST_P(TextWindowChoiceTest, ARowThatBeginsWithASymbolsNameChoosesIt) {
    TextWindow w;
    // A prompt in the row above that contains digits but does not begin with a symbol's name. It
    // must give no choice, and neither must the unwritten row below.
    w.printAt("Type in symbol number (1-999)", 13, 1, 2);
    w.printAt(GetParam().row, 14, GetParam().column, 2);
    EXPECT_EQ(w.symbolChoice(14), GetParam().choice) << GetParam().row;
    EXPECT_EQ(w.symbolChoice(13), std::nullopt);
    EXPECT_EQ(w.symbolChoice(15), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextWindowChoiceTest,
                         testing::Values(SymbolRowCase{"$12  0,0 to 3,4", 2, 12},
                                         SymbolRowCase{"$999  draws nothing", 1, 999},
                                         SymbolRowCase{"$12x  0,0 to 3,4", 2, std::nullopt},
                                         SymbolRowCase{"No symbols in the symbol folder", 2,
                                                       std::nullopt},
                                         SymbolRowCase{"and more", 2, std::nullopt}));

TEST(TextWindowTest, APixelRowIsInTheCellRowPaintedThere) {
    // 25 rows over 500 pixels: 20 pixels each.
    EXPECT_EQ(TextWindow::rowAt(0, 500), 1);
    EXPECT_EQ(TextWindow::rowAt(19, 500), 1);
    EXPECT_EQ(TextWindow::rowAt(20, 500), 2);
    EXPECT_EQ(TextWindow::rowAt(499, 500), 25);
    EXPECT_EQ(TextWindow::rowAt(500, 500), 0);
    EXPECT_EQ(TextWindow::rowAt(-1, 500), 0);
}

} // namespace
} // namespace quelmar
