// What a drawing holds, as texts that can be compared. It goes by how entities draw themselves, and so owes nothing to
// the lists of fields on which undo and the file format rely.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvo/database/database.h"

using Snapshot = std::vector<std::string>;  // sorted

// How each entity of model space looks. A redraw leaves it as it was.
Snapshot PictureOf(const KdDbDatabase& drawing);
// The plug-ins' records without their ids. A redraw leaves these as they were too.
Snapshot RecordsOf(const KdDbDatabase& drawing);
// Entities and records with their handles, the layers and the named blocks.
Snapshot ContentsOf(const KdDbDatabase& drawing);

// Names the first differences.
testing::AssertionResult AreSame(const Snapshot& actual, const Snapshot& expected);
