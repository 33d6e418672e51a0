#pragma once
// NSTableView, reduced to what the kit's file panel needs: one column of
// rows (folders marked), one selected row, arrows to move the selection, a
// click to select (the action), a double click or Return to open (the double
// action). It sizes itself to its rows inside a scroll view.
#include "platform/kit/KitCommon.h"

#include <string>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

/** One row of a list. */
struct CListRow
{
    std::string title;
    bool folder = false;
};

/** Replaces the rows (nothing selected), sized to them, at least as high as its clip view. */
void ListSetRows(id list, const std::vector<CListRow>& rows);

/** The selected row, or -1. */
int ListSelectedRow(id list);

/** Selects a row (-1: none) and scrolls it into view. */
void ListSelectRow(id list, int row);

/** Registers NSTableView. */
void RegisterListView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
