#pragma once
// The COMMON block: the one record of state that the host and every command
// program share. Fields keep the record's order; tables are numbered from 1.

#include "state/common_values.h"
#include "state/entity_table.h"
#include "state/mbf.h"
#include "state/table.h"

#include <cstdint>
#include <string>

namespace quelmar {

using int16 = std::int16_t;
using real32 = float;
using text = std::string;

struct CommonBlock {
    Table<int16> levelOn;                // 1
    Table<real32> workTable, workTable2; // 2
    EntityTable entities;                // 3
    Table<int16> windowTable;            // 4
    Table<int16> symbolRows;             // 5
    Table<real32> symbolTable;
    Table<real32> contourElements, contourReversed; // 6
    Table<int16> contourRows;
    int16 arcClassMerge = 0; // 7
    int16 lineLevel = 0;     // 8
    int16 arcLevel = 0;      // 9
    real32 filletRadius = 0; // 10
    real32 outlineGap = 0;   // 11
    int16 segmentCount = 0;  // 12
    int16 dimUnits = 0;      // 13
    int16 dimArrow = 0;
    text dimArrowEnds;
    text dimLeader;
    real32 dimLeaderExt = 0;
    int16 dimLevel = 0;
    int16 dimDecimals = 0;
    real32 dimTextHeight = 0;
    real32 dimTextWidth = 0;
    int16 dimTextPen = 0;
    real32 dimTextSlant = 0;
    int16 dimTextFont = 0;
    real32 unitFactor = 0;                                         // 14
    real32 gridStepX = 0, gridStepY = 0;                           // 15
    real32 datumX = 0, datumY = 0;                                 // 16
    real32 cursorIncrement = 0;                                    // 17
    int16 lineType = 0;                                            // 18
    int16 penType = 0;                                             // 19
    int16 freeEntities = 0;                                        // 20
    int16 entityCount = 0;                                         // 21
    int16 scratchBase = 0;                                         // 22
    int16 entityCapacity = 0;                                      // 23
    real32 engineScale = 0;                                        // 24
    real32 engineSegment = 0;                                      // 25
    int16 engineEntry = 0;                                         // 26
    real32 viewMinX = 0, viewMinY = 0, viewMaxX = 0, viewMaxY = 0; // 27
    real32 stepCopyX = 0, stepCopyY = 0;                           // 28
    real32 cursorStepX = 0, cursorStepY = 0;                       // 29
    real32 sheetMinX = 0, sheetMinY = 0;                           // 30
    real32 areaX1 = 0, areaY1 = 0, areaX2 = 0, areaY2 = 0;         // 31
    // 32: the engine function selectors
    int16 selGetWindow = 0, selSetWindow = 0, selSetPen = 0, selDrawLine = 0, selDrawCircle = 0,
          selArcCentre = 0, selDrawArc = 0, selXorBox = 0, selTextSize = 0, selTextDirection = 0,
          selDrawText = 0, selShowText = 0, selShowMenuBar = 0, selShowCoordinates = 0,
          selShowLengthAngle = 0, selStatusCheck = 0, selSetCursor = 0, selMarkPoint = 0,
          selReadInput = 0, selInputLine = 0, selHandOver = 0, selShowMessage = 0, selAskYesNo = 0,
          selClearTextWindow = 0, selPrintAt = 0;
    int16 handOverFlag = 0;                                    // 33
    real32 sheetMaxX = 0, sheetMaxY = 0;                       // 34
    int16 subCommand = 0;                                      // 35
    text handOverText;                                         // 36
    int16 cursorMode = 0;                                      // 37
    text inputText;                                            // 38
    real32 cursorX = 0, cursorY = 0;                           // 39
    real32 piValue = 0;                                        // 40
    real32 dxfMinX = 0, dxfMinY = 0, dxfMaxX = 0, dxfMaxY = 0; // 41
    real32 cursorLimitX = 0, cursorLimitY = 0;                 // 42
    int16 drawMode = 0;                                        // 43
    real32 boxX1 = 0, boxY1 = 0, boxX2 = 0, boxY2 = 0;         // 44
    real32 boxOffsetX = 0, boxOffsetY = 0;                     // 45
    int16 traceFlag = 0;                                       // 46
    int16 inputState = 0;                                      // 47
    int16 dimensionActive = 0;                                 // 48
    int16 committedCount = 0;                                  // 49
    int16 exitCode = 0;                                        // 50
    int16 screenMode = 0;                                      // 51
    int16 drawingChanged = 0;                                  // 52
    text homeDrive;                                            // 53
    Cell packedAttributes{};         // 54: attribute bytes, never used as a number
    text promptText;                 // 55
    text savedPrompt;                // 56
    text homeDirA, homeDirB;         // 57
    text symbolDir, userDir, jobDir; // 58
    text soundRefuse;                // 59
    text soundAccept;                // 60
    text soundSnap;                  // 61
    text soundMode;                  // 62
    text soundPick;                  // 63
    text soundLeave;                 // 64
    text soundExtra;                 // 65
    text drawingName, drawingTitle, symbolName, closedName, closedTitle; // 66
    text moduleName;                                                     // 67
    text functionName;                                                   // 68
    text segmentsRoot, usersRoot;                                        // 69
    text userNumber;                                                     // 70
    int16 importMarker = 0;                                              // 71
    real32 lockAngle = 0;                                                // 72
    real32 moveLength = 0;                                               // 73
    int16 engineX = 0, engineY = 0;                                      // 74
    int16 markStyle = 0;                                                 // 75
    int16 menuRow = 0, menuColumn = 0;                                   // 76
    int16 statusRow = 0, statusColumn = 0;                               // 77
    text manualPage, manualTopic;                                        // 78
    text hostMarker;                                                     // 79
    real32 vanishLeftX = 0, vanishRightX = 0, vanishY = 0, vanishCentreX = 0,
           vanishCentreY = 0; // 80
};

// Visits every field in record order with its name: visitor(name, field&), where
// field is an int16, real32, text, Cell, Table<int16>, Table<real32> or EntityTable.
template <class Block, class Visitor> void visitFields(Block& c, Visitor&& v) {
    v("levelOn", c.levelOn);
    v("workTable", c.workTable);
    v("workTable2", c.workTable2);
    v("entities", c.entities);
    v("windowTable", c.windowTable);
    v("symbolRows", c.symbolRows);
    v("symbolTable", c.symbolTable);
    v("contourElements", c.contourElements);
    v("contourReversed", c.contourReversed);
    v("contourRows", c.contourRows);
    v("arcClassMerge", c.arcClassMerge);
    v("lineLevel", c.lineLevel);
    v("arcLevel", c.arcLevel);
    v("filletRadius", c.filletRadius);
    v("outlineGap", c.outlineGap);
    v("segmentCount", c.segmentCount);
    v("dimUnits", c.dimUnits);
    v("dimArrow", c.dimArrow);
    v("dimArrowEnds", c.dimArrowEnds);
    v("dimLeader", c.dimLeader);
    v("dimLeaderExt", c.dimLeaderExt);
    v("dimLevel", c.dimLevel);
    v("dimDecimals", c.dimDecimals);
    v("dimTextHeight", c.dimTextHeight);
    v("dimTextWidth", c.dimTextWidth);
    v("dimTextPen", c.dimTextPen);
    v("dimTextSlant", c.dimTextSlant);
    v("dimTextFont", c.dimTextFont);
    v("unitFactor", c.unitFactor);
    v("gridStepX", c.gridStepX);
    v("gridStepY", c.gridStepY);
    v("datumX", c.datumX);
    v("datumY", c.datumY);
    v("cursorIncrement", c.cursorIncrement);
    v("lineType", c.lineType);
    v("penType", c.penType);
    v("freeEntities", c.freeEntities);
    v("entityCount", c.entityCount);
    v("scratchBase", c.scratchBase);
    v("entityCapacity", c.entityCapacity);
    v("engineScale", c.engineScale);
    v("engineSegment", c.engineSegment);
    v("engineEntry", c.engineEntry);
    v("viewMinX", c.viewMinX);
    v("viewMinY", c.viewMinY);
    v("viewMaxX", c.viewMaxX);
    v("viewMaxY", c.viewMaxY);
    v("stepCopyX", c.stepCopyX);
    v("stepCopyY", c.stepCopyY);
    v("cursorStepX", c.cursorStepX);
    v("cursorStepY", c.cursorStepY);
    v("sheetMinX", c.sheetMinX);
    v("sheetMinY", c.sheetMinY);
    v("areaX1", c.areaX1);
    v("areaY1", c.areaY1);
    v("areaX2", c.areaX2);
    v("areaY2", c.areaY2);
    v("selGetWindow", c.selGetWindow);
    v("selSetWindow", c.selSetWindow);
    v("selSetPen", c.selSetPen);
    v("selDrawLine", c.selDrawLine);
    v("selDrawCircle", c.selDrawCircle);
    v("selArcCentre", c.selArcCentre);
    v("selDrawArc", c.selDrawArc);
    v("selXorBox", c.selXorBox);
    v("selTextSize", c.selTextSize);
    v("selTextDirection", c.selTextDirection);
    v("selDrawText", c.selDrawText);
    v("selShowText", c.selShowText);
    v("selShowMenuBar", c.selShowMenuBar);
    v("selShowCoordinates", c.selShowCoordinates);
    v("selShowLengthAngle", c.selShowLengthAngle);
    v("selStatusCheck", c.selStatusCheck);
    v("selSetCursor", c.selSetCursor);
    v("selMarkPoint", c.selMarkPoint);
    v("selReadInput", c.selReadInput);
    v("selInputLine", c.selInputLine);
    v("selHandOver", c.selHandOver);
    v("selShowMessage", c.selShowMessage);
    v("selAskYesNo", c.selAskYesNo);
    v("selClearTextWindow", c.selClearTextWindow);
    v("selPrintAt", c.selPrintAt);
    v("handOverFlag", c.handOverFlag);
    v("sheetMaxX", c.sheetMaxX);
    v("sheetMaxY", c.sheetMaxY);
    v("subCommand", c.subCommand);
    v("handOverText", c.handOverText);
    v("cursorMode", c.cursorMode);
    v("inputText", c.inputText);
    v("cursorX", c.cursorX);
    v("cursorY", c.cursorY);
    v("piValue", c.piValue);
    v("dxfMinX", c.dxfMinX);
    v("dxfMinY", c.dxfMinY);
    v("dxfMaxX", c.dxfMaxX);
    v("dxfMaxY", c.dxfMaxY);
    v("cursorLimitX", c.cursorLimitX);
    v("cursorLimitY", c.cursorLimitY);
    v("drawMode", c.drawMode);
    v("boxX1", c.boxX1);
    v("boxY1", c.boxY1);
    v("boxX2", c.boxX2);
    v("boxY2", c.boxY2);
    v("boxOffsetX", c.boxOffsetX);
    v("boxOffsetY", c.boxOffsetY);
    v("traceFlag", c.traceFlag);
    v("inputState", c.inputState);
    v("dimensionActive", c.dimensionActive);
    v("committedCount", c.committedCount);
    v("exitCode", c.exitCode);
    v("screenMode", c.screenMode);
    v("drawingChanged", c.drawingChanged);
    v("homeDrive", c.homeDrive);
    v("packedAttributes", c.packedAttributes);
    v("promptText", c.promptText);
    v("savedPrompt", c.savedPrompt);
    v("homeDirA", c.homeDirA);
    v("homeDirB", c.homeDirB);
    v("symbolDir", c.symbolDir);
    v("userDir", c.userDir);
    v("jobDir", c.jobDir);
    v("soundRefuse", c.soundRefuse);
    v("soundAccept", c.soundAccept);
    v("soundSnap", c.soundSnap);
    v("soundMode", c.soundMode);
    v("soundPick", c.soundPick);
    v("soundLeave", c.soundLeave);
    v("soundExtra", c.soundExtra);
    v("drawingName", c.drawingName);
    v("drawingTitle", c.drawingTitle);
    v("symbolName", c.symbolName);
    v("closedName", c.closedName);
    v("closedTitle", c.closedTitle);
    v("moduleName", c.moduleName);
    v("functionName", c.functionName);
    v("segmentsRoot", c.segmentsRoot);
    v("usersRoot", c.usersRoot);
    v("userNumber", c.userNumber);
    v("importMarker", c.importMarker);
    v("lockAngle", c.lockAngle);
    v("moveLength", c.moveLength);
    v("engineX", c.engineX);
    v("engineY", c.engineY);
    v("markStyle", c.markStyle);
    v("menuRow", c.menuRow);
    v("menuColumn", c.menuColumn);
    v("statusRow", c.statusRow);
    v("statusColumn", c.statusColumn);
    v("manualPage", c.manualPage);
    v("manualTopic", c.manualTopic);
    v("hostMarker", c.hostMarker);
    v("vanishLeftX", c.vanishLeftX);
    v("vanishRightX", c.vanishRightX);
    v("vanishY", c.vanishY);
    v("vanishCentreX", c.vanishCentreX);
    v("vanishCentreY", c.vanishCentreY);
}

} // namespace quelmar
