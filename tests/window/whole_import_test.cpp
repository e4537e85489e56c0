// The whole of an import in one view: every part's lines in a picture of
// `render --whole-import` and in the window, and a click between commands on
// a line of another part that offers to open that part.

#include "tests/window/window_session_fixture.h"

#include "platform/host/batch_import.h"
#include "platform/window/entity_figures.h"
#include "platform/window/whole_import.h"

namespace quelmar::window_testing {
namespace {

// 15,000 short lines, 100 to a row in 150 rows: the import cuts them into
// three parts, each a band of whole rows and parts of rows.
std::string gridOfLines() {
    std::string groups;
    for (int i = 0; i < 15000; ++i) {
        const int x = 8 * (i % 100), y = 4 * (i / 100);
        groups += "0\nLINE\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n11\n" +
                  std::to_string(x + 4) + "\n21\n" + std::to_string(y) + "\n";
    }
    return testing_support::entitiesSection(groups);
}

struct PartLines {
    ImportPart part;
    std::vector<Figure> lines;
};

// The import of the grid into a new job, as `quelmar import` makes it; the
// session goes on with its last part.
std::vector<PartLines> importGrid(const fs::path& root) {
    const fs::path dxf = root / "in" / "GRID.DXF";
    fs::create_directories(dxf.parent_path());
    putFile(dxf, gridOfLines());
    BatchImportOptions import;
    import.dataRoot = root;
    import.dxfFile = dxf;
    const BatchImportOutcome outcome = runBatchImport(import);
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    const LoadedState state = loadSessionState(root);
    std::vector<PartLines> parts;
    auto block = std::make_unique<CommonBlock>(state.common);
    SymbolShelf symbols(root);
    for (const ImportPart& p : importParts(root, state.common)) {
        readDrawingInto(root, *block, p.record);
        parts.push_back({p, entityFigures(*block, symbols)});
    }
    EXPECT_EQ(parts.size(), 3u);
    return parts;
}

Point middleOf(const Figure& line) {
    return {(line.x1 + line.x2) / 2.0f, (line.y1 + line.y2) / 2.0f};
}

// Every 97th line of a part, so that each row band of the part is sampled.
std::vector<Figure> sampled(const PartLines& p) {
    std::vector<Figure> some;
    for (std::size_t i = 0; i < p.lines.size(); i += 97) {
        some.push_back(p.lines[i]);
    }
    return some;
}

class Png {
public:
    explicit Png(const fs::path& file)
        : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool loaded() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    Rgb at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        std::uint32_t v = 0;
        std::memcpy(&v, data + y * cairo_image_surface_get_stride(surface) + 4 * x, 4);
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
    // Whether the colour is within a pixel of (x, y), as near as smoothed
    // edges leave it.
    bool near(double x, double y, const Rgb& colour, double within) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgb p = at(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                if (std::hypot(std::hypot(p.r - colour.r, p.g - colour.g), p.b - colour.b) <
                    within) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    cairo_surface_t* surface;
};

int render(const fs::path& root, const fs::path& png, bool wholeImport) {
    const std::string command = std::string(QUELMAR_BINARY) + " render --root '" + root.string() +
                                "' --png '" + png.string() + "' --size 1000x700" +
                                (wholeImport ? " --whole-import" : "") + " 2>/dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(WholeImportRender, ShowsEveryPartsLinesAndTheDrawingInItsOwnPens) {
    TempRoot temp;
    const std::vector<PartLines> parts = importGrid(temp.root);
    ASSERT_EQ(parts.size(), 3u);
    const LoadedState state = loadSessionState(temp.root);
    ASSERT_EQ(state.common.drawingTitle, "PART 3");
    const ViewTransform view{state.window, 1000, 700};
    ASSERT_EQ(render(temp.root, temp.root / "whole.png", true), 0);
    ASSERT_EQ(render(temp.root, temp.root / "alone.png", false), 0);
    const Png whole(temp.root / "whole.png"), alone(temp.root / "alone.png");
    ASSERT_TRUE(whole.loaded() && alone.loaded());
    for (const PartLines& p : parts) {
        const bool drawing = p.part.title == state.common.drawingTitle;
        int shownWhole = 0, shownAlone = 0, samples = 0;
        for (const Figure& line : sampled(p)) {
            const Point m = middleOf(line);
            const double x = view.deviceX(m.x), y = view.deviceY(m.y);
            const Rgb colour = drawing ? penColour(line.pen) : otherPartColour;
            shownWhole += whole.near(x, y, colour, 0.12) ? 1 : 0;
            shownAlone += alone.near(x, y, colour, 0.12) ? 1 : 0;
            ++samples;
        }
        SCOPED_TRACE(p.part.title);
        ASSERT_GT(samples, 20);
        EXPECT_EQ(shownWhole, samples);
        // The other parts show only in the whole import.
        EXPECT_EQ(shownAlone, drawing ? samples : 0);
    }
}

TEST(WholeImportRender, IsOnlyForAPictureOfTheScreen) {
    TempRoot temp;
    importGrid(temp.root);
    const std::string command = std::string(QUELMAR_BINARY) + " render --root '" +
                                temp.root.string() + "' --pdf '" +
                                (temp.root / "plot.pdf").string() + "' --whole-import 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_FALSE(fs::exists(temp.root / "plot.pdf"));
}

class WholeImportWindowTest : public WindowSessionTest {};

// A click on another part's line offers to open it only while the whole
// import is shown; Y opens it, and the part that was open goes under it.
TEST_F(WholeImportWindowTest, AClickOnAnotherPartsLineOffersToOpenThatPart) {
    const std::vector<PartLines> parts = importGrid(temp.root);
    ASSERT_EQ(parts.size(), 3u);
    const Figure first = parts[0].lines[parts[0].lines.size() / 2];
    const Figure last = parts[2].lines[parts[2].lines.size() / 2];
    WindowSession session(options());
    std::string offeredBefore = "none", offered, titleAfter, titleAfterNo;
    const fs::path whole = temp.root / "whole.png", after = temp.root / "after.png";
    const auto pointOf = [&](const Figure& line) {
        const Point m = middleOf(line);
        return session.engine().windowPointOf(static_cast<int16>(m.x), static_cast<int16>(m.y));
    };
    runSteps(session, {
                          [&] { click(pointOf(first)); },
                          [&] {
                              offeredBefore = dialogText(session.engine());
                              pressWithCtrl(SDLK_i);
                          },
                          [&] {
                              session.engine().saveScreen(whole);
                              click(pointOf(first));
                          },
                          [&] {
                              offered = dialogText(session.engine());
                              press(SDLK_n);
                          },
                          [&] {
                              titleAfterNo = session.common().drawingTitle;
                              click(pointOf(first));
                          },
                          [&] { press(SDLK_y); },
                          [&] {
                              titleAfter = session.common().drawingTitle;
                              session.engine().saveScreen(after);
                          },
                      });
    EXPECT_EQ(offeredBefore, "");
    EXPECT_EQ(offered, "Open PART 1 of GRID.DXF? Y/N");
    EXPECT_EQ(titleAfterNo, "PART 3");
    EXPECT_EQ(titleAfter, "PART 1");
    // Before: part 1 under the drawing in the quieter colour; after, the other way round.
    const auto quietNear = [](const fs::path& png, SDL_Point p) {
        return Png(png).near(p.x, p.y, otherPartColour, 0.05);
    };
    // Lines away from the clicked one, which the pointer's crosshair covers.
    const Figure firstSeen = parts[0].lines[100], lastSeen = parts[2].lines[100];
    EXPECT_TRUE(quietNear(whole, pointOf(firstSeen)));
    EXPECT_TRUE(penNear(whole, pointOf(lastSeen), lastSeen.pen));
    EXPECT_TRUE(penNear(after, pointOf(firstSeen), firstSeen.pen));
    EXPECT_TRUE(quietNear(after, pointOf(lastSeen)));
}

// A new drawing is no part of an import: Whole import says so, and a click
// on the drawing offers nothing.
TEST_F(WholeImportWindowTest, SaysSoForADrawingThatIsNoPartOfAnImport) {
    WindowSession session(options());
    std::string note, offered = "none";
    runSteps(session, {
                          [&] { pressWithCtrl(SDLK_i); },
                          [&] {
                              note = session.engine().noteShown();
                              click(at(session, 200, 200));
                          },
                          [&] { offered = dialogText(session.engine()); },
                      });
    EXPECT_EQ(note, "The drawing is not a part of an import");
    EXPECT_EQ(offered, "");
}

} // namespace
} // namespace quelmar::window_testing
