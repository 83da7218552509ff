// Saving and reopening drawings, and a second opinion on the files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "korvo/database/database.h"

// The bytes that a save would write.
std::string DrawingBytes(const KdDbDatabase& database, unsigned threads = 0);
// What opening the saved drawing would give. Throws when it cannot be read.
std::unique_ptr<KdDbDatabase> Reopened(const KdDbDatabase& database);

// No handle is used twice or points nowhere, and ezdxf's audit finds nothing to report or to mend.
//
//   EXPECT_TRUE(PassesAudit(folder / "plan.dxf"));
testing::AssertionResult PassesAudit(const std::filesystem::path& drawing);
testing::AssertionResult PassesAudit(const KdDbDatabase& database);

// Runs Python code in which `doc` is the drawing as ezdxf reads it, `msp` its model space and `path` its file. It
// succeeds when the code runs to its end, so the code may use `assert`.
testing::AssertionResult EzdxfRuns(const std::filesystem::path& drawing, const std::string& code);
