#pragma once
// NSTableView, reduced to what the kit's file panel needs: one column of
// rows (folders marked), one selected row, arrows to move the selection, a
// click to select (the action), a double click or Return to open (the double
// action). It sizes itself to its rows inside a scroll view.
#include "platform/kit/KitControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

// One row of a list.
struct CListRow
{
    std::string title;
    bool folder = false;
};

// A list's state: the rows, the selected one (-1: none) and the message a double click sends.
class CListData : public CControlData
{
public:
    std::vector<CListRow> rows;
    int selected = -1;
    SEL doubleAction = nullptr;

    // The row a moving key selects (arrows, Home, End, Page Up and Down by a page of rows), kept inside the
    // list; -1 for an empty list. Answers false for keys that do not move the selection.
    bool RowAfterKey(uint16_t keyCode, int pageRows, int& row) const;
};

// Where a scroll that shows the whole row, moving the least from shown, puts the top (rows of the height).
double ScrollToShowRow(int row, double rowHeight, double shown, double visibleHeight);

// Replaces the rows (nothing selected), sized to them, at least as high as its clip view.
void ListSetRows(id list, const std::vector<CListRow>& rows);

// The selected row, or -1.
int ListSelectedRow(id list);

// Selects a row (-1: none) and scrolls it into view.
void ListSelectRow(id list, int row);

// Registers NSTableView.
void RegisterListView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
