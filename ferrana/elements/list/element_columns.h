// The columns of each kind of element, in the order of its list and of its CSV file.
#pragma once

#include "ferrana/elements/list/column.h"

ElementColumns PlatformColumns();
ElementColumns CrossoverColumns();
ElementColumns AssistLineColumns();
ElementColumns BridgeColumns();
ElementColumns FieldChainColumns();
ElementColumns OfficeChainColumns();
// Contact passages and stake additions.
ElementColumns NamedStakeColumns();
ElementColumns StakeCoordinateColumns();
ElementColumns OffsetPointColumns();

ElementColumns GroundLineColumns();
ElementColumns PipeColumns();
ElementColumns ParallelPipeColumns();
ElementColumns PileFoundationColumns();
ElementColumns StructLimitColumns(std::string differenceTitle);
ElementColumns ConstructionMethodColumns();
ElementColumns ControlPointColumns();
ElementColumns RoadRiverColumns();
