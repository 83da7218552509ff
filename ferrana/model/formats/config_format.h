// The stored format of the plane settings. Drawings depend on the order of the fields.
#pragma once

#include "ferrana/model/formats/element_formats.h"
#include "ferrana/model/plane_config.h"

// Lays out the plane settings for storage through templates that serve reading and writing alike:
// `file` decides the direction, and the sequence of calls is the format. FileFields at the end
// drives the rest: it files the record head, then the design group, the drawing group and the
// remaining fields, with the reserved slots last. The members of CPlaneConfig stand in a different
// order, so a new member's place in the class says nothing about its place here.
void FileDesignSettings(auto& file, auto& config) {
  // The enums are filed as their numbers, so DesignStage::Technical is stored as 2. Renumbering
  // the enumerators would change what existing drawings mean.
  file.Int16(config.designStage);
  file.Int16(config.railwayClass);
  file.Int16(config.blockSystem);
  file.Int16(config.traction);
  file.Int16(config.vehicleType);
  file.String(config.scale);
  file.String(config.sheetSize);
  file.Double(config.minCurveLength);
  file.Double(config.minRadius);
  file.Double(config.minIntermediateStraight);
  file.Double(config.minLineSpacing);
  file.Double(config.hundredMarkSpacing);
  file.Double(config.stationToLineSpacing);
  file.Boolean(config.labelHyYh);
  file.Boolean(config.labelCurveCoordinates);
  file.Boolean(config.kilometresAtFeaturePoints);
  file.Boolean(config.separateFieldChains);
  file.Int16(config.radiusDecimals);
  file.Int16(config.deflectionDecimals);
  file.Int16(config.curveDecimals);
  file.Int16(config.coordinateDecimals);
  file.Int16(config.featurePointDecimals);
  file.Int16(config.stationSpacingDecimals);
  file.Double(config.defaultLineSpacing);
  // Takes 32 bits, unlike the enums and decimal counts: a plausible radius runs up to kMaxRadius,
  // 1000000, and 16 signed bits end at 32767.
  file.Int32(config.defaultRadius);
  file.Double(config.defaultTransitionLength);
  file.String(config.leftMark);
  file.String(config.rightMark);
  file.String(config.azimuthMark);
  // NodeNumbering and NodeLabelStyle have just the values 0 and 1, so a boolean holds them. A
  // third value would need another type in the format.
  file.Boolean(config.nodeNumbering);
  file.Boolean(config.nodeLabelStyle);
  file.Boolean(config.keptFlag);
  file.Boolean(config.keepElementsInPlace);
}

void FileDrawingSettings(auto& file, auto& config) {
  file.Double(config.stationNameHeight);
  file.Double(config.neighbourNameHeight);
  file.Double(config.stationStakeHeight);
  file.Double(config.textHeight);
  file.Double(config.digitHeight);
  file.Double(config.turnoutCentreLength);
  file.Double(config.turnoutLabelLength);
  file.Double(config.endLabelLength);
  file.Double(config.chainLabelLength);
  file.Double(config.spacingLabelLength);
  file.Double(config.hundredMarkLength);
  file.Boolean(config.curveLabelPosition);
  file.Boolean(config.leftExtraChains);
  file.Boolean(config.squaresForReverseCurves);
  file.Double(config.nodeLineWidth);
  file.Double(config.nodeTextHeight);
  // Holds a place in the layout: without this call nodeCircleRadius and what follows it would be
  // read one field too early.
  file.UInt16(config.keptNodeNumber);
  file.Double(config.nodeCircleRadius);
  file.Double(config.curveLabelLineWidth);
  file.Double(config.curveLabelTextHeight);
  file.UInt16(config.keptCurveNumber);
  file.Double(config.featureLabelLength);
  file.Double(config.curveLabelOffset);
  file.Boolean(config.nodeCoordinatePlacement);
  file.Boolean(config.stripTrailingZeros);
  file.Boolean(config.hatchStations);
}

void FileFields(auto& file, Is<CPlaneConfig> auto& config) {
  // When the head gives false, the fields below are not filed, and on reading they keep the values
  // they had.
  if (!FileRecordHead(file, config)) return;
  FileDesignSettings(file, config);
  FileDrawingSettings(file, config);
  file.Double(config.platformLength);
  file.Double(config.maxSpeed);
  file.List(config.rvTable.header);
  file.List(config.rvTable.rows);
  file.Double(config.assistLength1);
  file.Double(config.assistLength2);
  file.Double(config.assistLength3);
  file.Double(config.sidingLineWidth);
  file.Double(config.bridgeLineWidth);
  // Both points come first and the degrees after them, so a MapPoint cannot be filed as one unit
  // without changing the layout.
  file.Point(config.mapLowerLeft.point);
  file.Point(config.mapUpperRight.point);
  file.Double(config.mapLowerLeft.longitude);
  file.Double(config.mapLowerLeft.latitude);
  file.Double(config.mapUpperRight.longitude);
  file.Double(config.mapUpperRight.latitude);
  FileFields(file, config.reserved);
}
