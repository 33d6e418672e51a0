#pragma once

namespace Morvik {
namespace Layout {

// A row of a table layout cell.
class ITableLayoutRow
{
public:
    // Asks the row's table to remove and delete the row.
    virtual void Remove() = 0;
    // Destroys the row.
    virtual ~ITableLayoutRow() { }
};

} // namespace Layout
} // namespace Morvik
