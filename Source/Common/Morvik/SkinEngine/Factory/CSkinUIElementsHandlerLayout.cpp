// The layout elements of CSkinUIElementsHandler and the steps every layout
// cell goes through: attachment to its group, placement options and the
// publication of its layout settings.
#include "Source/Common/Morvik/SkinEngine/Factory/AttributeReading.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "framework/gui/layout/CLayoutOptions.h"
#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/gui/layout/IGroupLayoutCell.h"
#include "framework/gui/layout/ILayoutOptions.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace FactoryAttributes;
namespace Align = Core::Align;

namespace {

// Anything other than "left" or "right", including an absent attribute or a misspelt value, falls
// through to centre without an error.
Align::EHAlign ReadHAlign(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    if (CNamedAttributes::AttributeEquals(attributes, name, "left"))
        return Align::eLeft;
    if (CNamedAttributes::AttributeEquals(attributes, name, "right"))
        return Align::eRight;
    return Align::eHCenter;
}

// The vertical counterpart of ReadHAlign: only "top" and "bottom" are recognised, and every other
// value centres.
Align::EVAlign ReadVAlign(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    if (CNamedAttributes::AttributeEquals(attributes, name, "top"))
        return Align::eTop;
    if (CNamedAttributes::AttributeEquals(attributes, name, "bottom"))
        return Align::eBottom;
    return Align::eVCenter;
}

// Auto size on, then off in each dimension the element gives; the fixed
// size keeps -1 for an absent one.
void ApplyFixedSize(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    cell.SetAutoWidth(true);
    cell.SetAutoHeight(true);
    const int width = ReadInt(attributes, "width", -1);
    const int height = ReadInt(attributes, "height", -1);
    if (width != -1)
        cell.SetAutoWidth(false);
    if (height != -1)
        cell.SetAutoHeight(false);
    // With width="120" and no height, the width becomes fixed, the height stays automatic and the
    // size passed is (120, -1).
    cell.SetFixedSize(Core::C2DSize(width, height));
}

} // namespace

// Puts the cell into the innermost open group and returns its placement options. A null result is
// not a failure: the cell then has no group and has been handed to the skin UI, so callers only
// skip the placement attributes.
Layout::ILayoutOptions* CSkinUIElementsHandler::AttachCell(Layout::ILayoutCell* cell)
{
    // The base group serves only while no group element is open.
    Layout::IGroupLayoutCell* group = m_groups.empty() ? m_baseState.baseGroup : m_groups.back();
    if (!group) {
        // Nothing would own a cell outside every group: the skin UI keeps it.
        m_skinUI->AddLayoutCell(cell, true);
        return nullptr;
    }
    // These are the values a cell keeps when its element says nothing. ExposeLayoutCellParams
    // later overwrites alignment and flex in every case, but width and height only for a relative
    // size, so -1 survives otherwise.
    Layout::CLayoutOptions defaults;
    defaults.SetVAlign(Align::eVCenter);
    defaults.SetHAlign(Align::eHCenter);
    defaults.SetWidth(-1.0f);
    defaults.SetHeight(-1.0f);
    defaults.SetFlex(0.0f);
    Layout::ILayoutOptions* options = group->AddCell(cell, defaults, 1);
    if (!options) {
        // Refused (a table without rows): the cell is still ours to release.
        m_skinUI->AddLayoutCell(cell, true);
        return nullptr;
    }
    // Cells directly under the base group are also made known to the skin UI, with false because
    // the group already holds them. Cells nested deeper are reached through their parent group and
    // are not registered.
    if (group == m_baseState.baseGroup)
        m_skinUI->AddLayoutCell(cell, false);
    return options;
}

// Attaching must come before the push: with the cell already on m_groups, AttachCell would choose
// the cell as its own parent. The push happens whatever the result, so nested elements still find
// this cell as their group.
bool CSkinUIElementsHandler::AddLayoutCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes)
{
    Layout::ILayoutOptions* options = AttachCell(cell);
    const bool result = ExposeLayoutCellParams(options, attributes);
    m_groups.push_back(cell);
    return result;
}

// Works in two stages: the attributes are applied to the options in every case, then the settings
// are published if the element allows it. Publishing stops at the first failure, which makes the
// result false.
bool CSkinUIElementsHandler::ExposeLayoutCellParams(Layout::ILayoutOptions* options, const Attributes& attributes)
{
    if (!options)
        return true;
    options->SetHAlign(ReadHAlign(attributes, "h_align"));
    options->SetVAlign(ReadVAlign(attributes, "v_align"));
    // Positions are written only when given, so an absent one leaves the options' own value,
    // unlike alignment and flex, which are always set.
    if (attributes.GetAttribute("h_position"))
        options->SetHPosition(ReadInt(attributes, "h_position", 0));
    if (attributes.GetAttribute("v_position"))
        options->SetVPosition(ReadInt(attributes, "v_position", 0));
    float fraction = 0.0f;
    // Only relative sizes belong to the options; group and table cells take their fixed sizes
    // through ApplyFixedSize. The variable is reused for the height, so it may be read only after
    // a successful call.
    if (ReadRelativeSize(attributes.GetAttribute("width"), fraction))
        options->SetWidth(fraction);
    if (ReadRelativeSize(attributes.GetAttribute("height"), fraction))
        options->SetHeight(fraction);
    options->SetFlex(LimitFlex(CNamedAttributes::GetFloatAttribute(attributes, "flex", 0.0f)));
    if (!MayPublish(attributes))
        return true;
    typedef Layout::ILayoutOptions O;
    return PublishEnumParam(attributes, "h_align", options, &O::GetHAlign, &O::SetHAlign,
               SPropertyInfo{"H Align", 1, 0.0f, 2.0f, "left;center;right", nullptr})
        && PublishEnumParam(attributes, "v_align", options, &O::GetVAlign, &O::SetVAlign,
            SPropertyInfo{"V Align", 1, 0.0f, 2.0f, "top;center;bottom", nullptr})
        && PublishParam(attributes, nullptr, "flex", options, &O::GetFlex, &O::SetFlex,
            &options->GetChangedEventProvider(), SPropertyInfo{"Flex", 2, 0.0f, 100.0f, nullptr, "%.0f"});
}

// The part shared by group and table cells. Internal alignment and visibility are applied even
// when nothing may be published.
bool CSkinUIElementsHandler::ExposeGroupCellParams(Layout::IGroupLayoutCell& cell, const Attributes& attributes)
{
    cell.SetInternalAlign(std::make_pair(static_cast<int>(ReadHAlign(attributes, "internal_h_align")),
        static_cast<int>(ReadVAlign(attributes, "internal_v_align"))));
    // Only the value "false" hides the cell; an absent "display" shows it.
    cell.SetVisible(!CNamedAttributes::AttributeEquals(attributes, "display", "false"));
    if (!MayPublish(attributes))
        return true;
    typedef Layout::IGroupLayoutCell G;
    // The four limits only bound the published margin settings, from -100 to 100 by default; the
    // margins already given to the cell are not adjusted here.
    const float minH = static_cast<float>(ReadInt(attributes, "min_h_margin", -100));
    const float maxH = static_cast<float>(ReadInt(attributes, "max_h_margin", 100));
    const float minV = static_cast<float>(ReadInt(attributes, "min_v_margin", -100));
    const float maxV = static_cast<float>(ReadInt(attributes, "max_v_margin", 100));
    // The chain ends at the first setting that fails, leaving the later ones unpublished.
    // "display" goes through ILayoutCell because its getter and setter are members of that base.
    return PublishParam(attributes, nullptr, "h_margin", &cell, &G::GetHMargin, &G::SetHMargin, nullptr,
               SPropertyInfo{"H Margin", 1, minH, maxH, nullptr, "%.0f"})
        && PublishParam(attributes, nullptr, "v_margin", &cell, &G::GetVMargin, &G::SetVMargin, nullptr,
            SPropertyInfo{"V Margin", 1, minV, maxV, nullptr, "%.0f"})
        && PublishEnumParam(attributes, "internal_h_align", &cell, &G::GetInternalHAlign, &G::SetInternalHAlign,
            SPropertyInfo{"Internal H-Align", 1, 0.0f, 2.0f, "left;center;right", nullptr})
        && PublishEnumParam(attributes, "internal_v_align", &cell, &G::GetInternalVAlign, &G::SetInternalVAlign,
            SPropertyInfo{"Internal V-Align", 1, 0.0f, 2.0f, "top;center;bottom", nullptr})
        && PublishParam(attributes, nullptr, "display", static_cast<Layout::ILayoutCell*>(&cell),
            &Layout::ILayoutCell::IsVisible, &Layout::ILayoutCell::SetVisible, nullptr,
            SPropertyInfo{"Display", 0, 0.0f, 1.0f, "false;true", nullptr});
}

bool CSkinUIElementsHandler::ExposeGroupLayoutParams(Layout::CGroupLayoutCell& cell, const Attributes& attributes)
{
    if (!ExposeGroupCellParams(cell, attributes))
        return false;
    // Asked again because ExposeGroupCellParams also returns true when it published nothing.
    if (!MayPublish(attributes))
        return true;
    typedef Layout::CGroupLayoutCell G;
    const float minSpacing = static_cast<float>(ReadInt(attributes, "min_spacing", -100));
    const float maxSpacing = static_cast<float>(ReadInt(attributes, "max_spacing", 100));
    return PublishEnumParam(attributes, "layout_type", &cell, &G::GetLayoutType, &G::SetLayoutType,
               SPropertyInfo{"Layout", 1, 0.0f, 2.0f, "horizontal;vertical;stack", nullptr})
        && PublishParam(attributes, nullptr, "spacing", &cell, &G::GetSpacing, &G::SetSpacing, nullptr,
            SPropertyInfo{"Spacing", 1, minSpacing, maxSpacing, nullptr, "%.0f"});
}

// Common opening step of the column, row, layer stack and cell elements, which differ only in the
// layout type they pass. The state is pushed first, then the cell is built, configured and
// attached.
bool CSkinUIElementsHandler::OpenGroupLayout(const Attributes& attributes, int layoutType)
{
    PushElementState(attributes);
    // "margin" is the fallback for both directions: margin="8" with v_margin="2" gives 8
    // horizontally and 2 vertically.
    const int margin = ReadInt(attributes, "margin", 0);
    auto* cell = new Layout::CGroupLayoutCell(ReadInt(attributes, "width", 0), ReadInt(attributes, "height", 0),
        ReadInt(attributes, "h_margin", margin), ReadInt(attributes, "v_margin", margin),
        ReadInt(attributes, "spacing", 0), static_cast<Layout::ELayoutType>(layoutType));
    // The result is kept rather than returned early, because the cell must still reach
    // AddLayoutCell to get an owner and to become the group of its nested elements.
    const bool published = ExposeGroupLayoutParams(*cell, attributes);
    ApplyFixedSize(*cell, attributes);
    const bool added = AddLayoutCell(cell, attributes);
    return published && added;
}

bool CSkinUIElementsHandler::OpenColumnElement(const Attributes& attributes)
{
    return OpenGroupLayout(attributes, Layout::eVertical);
}

bool CSkinUIElementsHandler::OpenRowElement(const Attributes& attributes)
{
    return OpenGroupLayout(attributes, Layout::eHorizontal);
}

bool CSkinUIElementsHandler::OpenLayerStackElement(const Attributes& attributes)
{
    return OpenGroupLayout(attributes, Layout::eStack);
}

// Here the layout comes from an attribute: "row" and "layer_stack" are recognised, and anything
// else, including no value, gives a column.
bool CSkinUIElementsHandler::OpenCellElement(const Attributes& attributes)
{
    int type = Layout::eVertical;
    if (CNamedAttributes::AttributeEquals(attributes, "layout_type", "row"))
        type = Layout::eHorizontal;
    else if (CNamedAttributes::AttributeEquals(attributes, "layout_type", "layer_stack"))
        type = Layout::eStack;
    return OpenGroupLayout(attributes, type);
}

bool CSkinUIElementsHandler::OpenTableElement(const Attributes& attributes)
{
    PushElementState(attributes);
    const int margin = ReadInt(attributes, "margin", 0);
    const int spacing = ReadInt(attributes, "spacing", 0);
    // -1 stands for "not given" and is replaced by the common spacing: spacing="4" with
    // h_spacing="10" gives 10 and 4. An explicit -1 therefore also means the common spacing.
    int hSpacing = ReadInt(attributes, "h_spacing", -1);
    int vSpacing = ReadInt(attributes, "v_spacing", -1);
    hSpacing = hSpacing == -1 ? spacing : hSpacing;
    vSpacing = vSpacing == -1 ? spacing : vSpacing;
    auto* table = new Layout::CTableLayoutCell(
        0, 0, ReadInt(attributes, "h_margin", margin), ReadInt(attributes, "v_margin", margin), hSpacing, vSpacing);
    // Rows look their table up on this stack, while AddLayoutCell puts the same object on m_groups
    // for other nested cells. CloseTableElement removes the entry again.
    m_tables.push_back(table);
    ExposeGroupCellParams(*table, attributes);
    ApplyFixedSize(*table, attributes);
    return AddLayoutCell(table, attributes);
}

bool CSkinUIElementsHandler::OpenTableRowElement(const Attributes& attributes)
{
    PushElementState(attributes);
    // A row outside every open table goes to the base table; without one it is logged and refused.
    Layout::CTableLayoutCell* table = m_tables.empty() ? m_baseState.baseTable : m_tables.back();
    if (!table) {
        Log(Core::IMessageLog::kError, "Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    // The first member is a relative height, the second a height in pixels, and -1 marks the one
    // not used. A height of "30" that is not read as relative fills only the second; an absent or
    // unreadable height leaves both at -1.
    Layout::CTableLayoutCell::CRowSize size(-1.0f, -1);
    const char* height = attributes.GetAttribute("height");
    float fraction = 0.0f;
    int pixels = 0;
    if (ReadRelativeSize(height, fraction))
        size.first = fraction;
    else if (!IsEmpty(height) && ReadLeadingInt(height, pixels))
        size.second = LimitInt(pixels);
    Layout::ITableLayoutRow* row = table->AddRow(size);
    // As with cells, only rows added straight to the base table are reported to the skin UI.
    if (table == m_baseState.baseTable && row)
        m_skinUI->AddTableRow(row);
    return true;
}

bool CSkinUIElementsHandler::CloseGroupElement()
{
    PopElementState();
    return true;
}

// Undoes the push on m_tables made by OpenTableElement, so that following rows go to the enclosing
// table again; the rest is left to PopElementState.
bool CSkinUIElementsHandler::CloseTableElement()
{
    if (!m_tables.empty())
        m_tables.pop_back();
    PopElementState();
    return true;
}

// A row puts no group or table on the stacks, so only the font and text colour are taken off here,
// instead of calling PopElementState as the group and table elements do.
bool CSkinUIElementsHandler::CloseTableRowElement()
{
    if (!m_fonts.empty())
        m_fonts.pop_back();
    if (!m_textColors.empty())
        m_textColors.pop_back();
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
