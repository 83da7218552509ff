// The common list editor: one dialog that manages every list of elements, and shows the reports' tables.
//
//   if (ManageElementList(route.bridges, ElementKind::Bridge, &route)) route.DrawBridges(ElementDrawMode::Edited);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ferrana/elements/list/element_list.h"
#include "ferrana/model/codes.h"

struct CPlaneRoute;

// Edits the list in place, whichever button closes the dialog, and leaves it sorted by chainage. The entities of a
// deleted record are erased at once; nothing is drawn. True after OK; false, with no dialog, for a kind that does not
// list records of this class.
//
// The route's name heads the caption, and stations, stop lines and turn-back lines need it for their editors. `side`
// is named in the caption of field chains. Office chains keep their number and order, so a caller may pass copies of
// its points' chains and write them back by index.
bool RunCmnListDlg(ElementList elements, ElementKind kind, CPlaneRoute* route = nullptr,
                   LinePosition side = LinePosition::WholeRoute);

// Runs `edit` after an undo mark. When it answers false, all that it did to data and drawing is taken back. The data
// may be open already: it is read again in place, so a reference to a route stays good, but none into a route's lists.
bool EditUnderUndoMark(const std::function<bool()>& edit);

// RunCmnListDlg under an undo mark, for a list of data that is open for write: Cancel restores data and drawing.
bool ManageElementList(ElementList elements, ElementKind kind, CPlaneRoute* route = nullptr,
                       LinePosition side = LinePosition::WholeRoute);

// The read-only editor, which can only export. It sorts the list.
void RunReadOnlyListDlg(ElementList elements, ElementKind kind, const CPlaneRoute* route);

// Shows a copy, so the list may belong to data that is open for read.
template <class Record>
void ViewElementList(std::vector<Record> elements, ElementKind kind, const CPlaneRoute* route = nullptr) {
  RunReadOnlyListDlg(elements, kind, route);
}

// One list of texts for each row, in column order.
using ReportRows = std::vector<std::vector<std::string>>;

// Shows a table read-only. A row that has not one text for each title is shown empty.
void RunCmnTableDlg(const std::string& caption, const std::vector<std::string>& columnTitles, ReportRows rows);
