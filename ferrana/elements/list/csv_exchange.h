// Exporting and importing a list's rows, with the file dialogs, questions and messages that go with it.
#pragma once

#include "ferrana/elements/list/csv_file.h"

void ExportElementCsv(const CsvHead& head, const ReportRows& rows);
// The whole file's rows, fit for RowsToElements; none when the import was cancelled or has failed.
std::optional<ReportRows> ImportElementCsv(const ElementTypeInfo& type);
