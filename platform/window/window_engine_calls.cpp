// The engine calls of the running program, function by function.
#include "platform/window/window_engine.h"

namespace quelmar {

namespace {
// The program name in the hand-over call is a field of this many characters; a field of blanks
// alone names no program.
constexpr std::size_t handOverWidth = 8;

// Cuts a longer name and fills a shorter one with blanks, so the result is exactly handOverWidth
// long: "PLOT" comes back followed by four blanks, and an empty name as eight blanks.
text paddedName(const std::string& program) {
    text name = program.substr(0, handOverWidth);
    name.resize(handOverWidth, ' ');
    return name;
}
} // namespace

// Takes the line type and colour from the pen but not its mode, which draw() adds when the figure
// goes to the scene. The caller still has to fill in the geometry.
Figure WindowEngine::figureOfPen(FigureKind kind) const {
    Figure f;
    f.kind = kind;
    f.lineType = pen.lineType;
    f.pen = pen.colour;
    return f;
}

// A box goes in as temporary whatever mode the pen is in; every other kind follows the pen.
void WindowEngine::draw(Figure figure) {
    scene.draw(figure, figure.kind == FigureKind::box ? drawMode::temporary : pen.mode);
    presentNowAndThen();
}

// A figure in the pen set from the two points of the four arguments.
Figure WindowEngine::figureOfPoints(FigureKind kind, const EngineArgs& args) const {
    Figure f = figureOfPen(kind);
    f.x1 = args.a1.toInt16();
    f.y1 = args.a2.toInt16();
    f.x2 = args.a3.toInt16();
    f.y2 = args.a4.toInt16();
    return f;
}

// Results go back to the program through the same arguments that brought the input. The pen, arc
// centre and text style set by one call stay in the engine and apply to the drawing calls after
// it, until they are set again.
void WindowEngine::call(EngineFunction function, const EngineArgs& args) {
    switch (function) {
    case EngineFunction::getWindow:
        putWindow(args, visibleWindow());
        break;
    case EngineFunction::setWindow:
        scene.showWindow(windowOfArgs(args));
        break;
    case EngineFunction::setPen:
        // Filled by position: mode, line type, colour. All three are int16, so a change in the
        // order of Pen's members would still compile and mix them up.
        pen = {args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16()};
        break;
    case EngineFunction::drawLine:
        draw(figureOfPoints(FigureKind::line, args));
        break;
    case EngineFunction::drawCircle: {
        Figure f = figureOfPen(FigureKind::circle);
        f.cx = args.a1.toInt16();
        f.cy = args.a2.toInt16();
        f.r = args.a3.toInt16();
        // A circle of radius 0 adds nothing to the scene.
        if (f.r != 0) {
            draw(f);
        }
        break;
    }
    case EngineFunction::arcCentre:
        arcCentre = {args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16()};
        break;
    case EngineFunction::drawArc: {
        // An arc takes two calls: arcCentre leaves the centre and radius, and this one brings the
        // two points. The radius starts at 0, so an arc drawn before any centre is set adds
        // nothing.
        Figure f = figureOfPoints(FigureKind::arc, args);
        f.cx = arcCentre.x;
        f.cy = arcCentre.y;
        f.r = arcCentre.r;
        if (f.r != 0) {
            draw(f);
        }
        break;
    }
    case EngineFunction::xorBox:
        draw(figureOfPoints(FigureKind::box, args));
        break;
    case EngineFunction::textSize:
        // Set member by member, because textDirection fills the other half of the same style and
        // must keep its values here.
        textStyle.width = args.a1.toInt16();
        textStyle.height = args.a2.toInt16();
        textStyle.font = args.a3.toInt16();
        break;
    case EngineFunction::textDirection:
        textStyle.sine = args.a1.toInt16();
        textStyle.cosine = args.a2.toInt16();
        textStyle.slant = args.a3.toInt16();
        break;
    case EngineFunction::drawText: {
        Figure f = figureOfPen(FigureKind::lettering);
        // Lettering keeps line type 1 even while the pen draws with another; only the colour comes
        // from the pen.
        f.lineType = 1;
        f.characters = args.a1.toText();
        f.x1 = args.a2.toInt16();
        f.y1 = args.a3.toInt16();
        f.style = textStyle;
        draw(f);
        break;
    }
    case EngineFunction::showText:
        texts.prompt = args.a1.toText();
        texts.promptColour = args.a2.toInt16();
        texts.promptBackground = args.a3.toInt16();
        promptChanged = true;
        break;
    case EngineFunction::showMenuBar:
        texts.menuBar = args.a1.toText();
        barChanged = true;
        break;
    case EngineFunction::showCoordinates:
        texts.coordinates = {args.a1.toText(), args.a2.toText(), args.a3.toText(),
                             args.a4.toText()};
        statusChanged = true;
        break;
    case EngineFunction::showLengthAngle:
        texts.length = args.a1.toText();
        texts.angle = args.a2.toText();
        statusChanged = true;
        break;
    case EngineFunction::statusCheck:
        args.a4.setInt16(0);
        break;
    case EngineFunction::setCursor:
        scene.setCursor(EnginePoint{args.a1.toInt16(), args.a2.toInt16()});
        break;
    case EngineFunction::markPoint:
        scene.setMark(EnginePoint{args.a1.toInt16(), args.a2.toInt16()}, args.a3.toInt16());
        break;
    case EngineFunction::readInput:
        putInputEvent(args, readInput(args.a1.toInt16(), args.a2.toInt16()));
        break;
    case EngineFunction::inputLine:
        // The second argument is both the text offered and the place for the answer, so it is read
        // before it is overwritten.
        args.a2.setText(inputLine(args.a1.toText(), args.a2.toText()));
        break;
    case EngineFunction::handOver:
        // An action of the host is no program to name: it is kept in handedOverAction for the
        // host, and the program gets blanks.
        if (pendingChoice && !closeRequested && pendingChoice->action != HostAction::none) {
            handedOverAction = pendingChoice;
            pendingChoice.reset();
            args.a1.setText(text(handOverWidth, ' '));
        } else if (pendingChoice && !closeRequested) {
            args.a1.setText(paddedName(pendingChoice->program));
            // With a subcommand of 0 the second argument keeps what the program put there.
            if (pendingChoice->subCommand != 0) {
                args.a2.setInt16(pendingChoice->subCommand);
            }
            // Cleared once given, so that the next hand-over does not name the same program again.
            pendingChoice.reset();
        } else {
            args.a1.setText(text(handOverWidth, ' '));
        }
        break;
    case EngineFunction::showMessage:
        showMessage(args.a1.toText());
        break;
    case EngineFunction::askYesNo:
        args.a2.setInt16(askYesNo(args.a1.toText()));
        break;
    case EngineFunction::clearTextWindow:
        textWindow.clear(args.a1.toInt16(), args.a2.toInt16(), args.a3.toInt16(),
                         args.a4.toInt16());
        // The text window is held apart from the scene, so the scene has to be told that the
        // picture changed.
        scene.markAllChanged();
        break;
    case EngineFunction::printAt:
        textWindow.printAt(args.a1.toText(), args.a2.toInt16(), args.a3.toInt16(),
                           args.a4.toInt16());
        scene.markAllChanged();
        break;
    }
}

} // namespace quelmar
