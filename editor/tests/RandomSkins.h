#pragma once
// The skins the random event scripts play at: how one is laid out and written, where its widgets are, and a seeded
// maker of skins whose collections (nested ones too, two or three shown by one FOREACH) move their own and each
// other's counts through links, formulas, glides and animators, and, on most seeds, whose pads, text box and
// focus-taking knob set values without an edit, whose values are coupled to the plug-in's own parameters, and whose
// counts and items' values have boxes that take typed numbers.
#include "platform/desktop/Event.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace EditorTests {
namespace RandomSkins {

namespace D = Platform::Desktop;

// A widget centred in a cell 100 wide.
struct SCellWidget
{
    std::string element;
    int height;
};

inline SCellWidget Knob(const std::string& param)
{
    return SCellWidget{"<IMAGE_PARAM_KNOB param_id=\"" + param + "\" image=\"knob.png\" images_count=\"8\"/>", 60};
}

inline SCellWidget Box(const std::string& param)
{
    return SCellWidget{"<PARAM_TEXT_EDIT_BOX param_id=\"" + param + "\" width=\"90\" height=\"20\"/>", 30};
}

// A knob that takes the keys while the pointer is over it ("d" resets it without an edit).
inline SCellWidget FocusKnob(const std::string& param)
{
    return SCellWidget{
        "<IMAGE_PARAM_KNOB param_id=\"" + param + "\" image=\"knob.png\" images_count=\"8\" auto_focus=\"true\"/>", 60};
}

// A pad whose values follow the pointer over it, pressed or not.
inline SCellWidget XYPad(const std::string& x, const std::string& y)
{
    return SCellWidget{
        "<XY_PARAM_PAD x_param_id=\"" + x + "\" y_param_id=\"" + y + "\" width=\"90\" height=\"50\"/>", 60};
}

// A pad whose drag selects a region: its place and zoom.
inline SCellWidget ZoomPad(const std::string& x, const std::string& y, const std::string& zoom)
{
    return SCellWidget{"<XY_ZOOM_SELECT_PAD x_param_id=\"" + x + "\" y_param_id=\"" + y + "\" x_zoom_param_id=\"" + zoom
            + "\" width=\"90\" height=\"50\"/>",
        60};
}

// A pad a drag scratches along both axes.
inline SCellWidget ScratchPad(const std::string& x, const std::string& y)
{
    return SCellWidget{"<XYZ_PARAM_SCRATCH_PAD x_param_id=\"" + x + "\" y_param_id=\"" + y
            + "\" width=\"90\" height=\"50\" auto_focus=\"true\"/>",
        60};
}

// A box of a text value.
inline SCellWidget TextBox(const std::string& string)
{
    return SCellWidget{"<TEXT_EDIT_BOX string_id=\"" + string + "\" width=\"90\" height=\"20\"/>", 30};
}

// A persistent value of a pad, 0 to 1.
inline std::string PadValue(const char* id, const std::string& value)
{
    return std::string("<PARAM id=\"") + id + "\" max=\"1\" default=\"" + value + "\" persistent=\"true\"/>";
}

// The values of the pads besides theirs, and of the text box; the plug-in's gain connected to a value of the skin,
// its wet level linked to one both ways.
inline constexpr char kPadsAndPlugInValues[]
    = "<PARAM id=\"zoom\" min=\"1\" max=\"8\" default=\"2\" persistent=\"true\"/>"
      "<STRING id=\"name\" default=\"Chorus\" persistent=\"true\"/>"
      "<PARAM id=\"gain\" min=\"-20\" max=\"20\" default=\"0\" persistent=\"true\"/>"
      "<PARAM_CONNECTION id1=\"gain\" id2=\"dsp.input1\"/>"
      "<PARAM id=\"wet\" max=\"100\" default=\"70\" persistent=\"true\"/>"
      "<PARAM_LINK from=\"wet\" to=\"dsp.input3\"/><PARAM_LINK from=\"dsp.input3\" to=\"wet\"/>";

// The three buttons that begin the top row, bound to the editor's actions by name.
inline const char* const kActions[] = {"Undo", "Redo", "LoadPreset"};
inline constexpr int kTopRowHeight = 60;
inline constexpr int kCellWidth = 100;
// The editor's window holds the skin whole.
inline constexpr int kMaxWidth = 600;
inline constexpr int kMaxHeight = 390;

// A row of a FOREACH over one or more collections ("A;B"): the widgets of an item, one column an item, and the most
// items it shows (the least of the followed collections' max_count).
struct SItemRow
{
    std::string followed;
    std::vector<SCellWidget> item;
    int columns;
};

// An animator and the value it glides; "$i$" in both stands for the index of the item that holds the animator.
struct SAnimatorGlide
{
    std::string animator;
    std::string target;
};

// A skin: its model, the widgets of its top row after the three buttons, those of a plain row under it, its FOREACH
// rows, and the glides of its animators, whose targets may still be moving when a session is written.
struct SRandomSkin
{
    std::string name;
    std::string model;
    std::vector<SCellWidget> top;
    std::vector<SCellWidget> plain;
    std::vector<SItemRow> rows;
    std::vector<SAnimatorGlide> glides;
    // The seed a generated skin was made from; 0 for one written by hand.
    unsigned seed = 0;
    // What a generated skin holds, for the generator's own checks ("nested", "formula over spread and own count"...).
    std::set<std::string> shapes;
    // The plug-in's parameters (N of "dsp.inputN") the skin's values are coupled to: the host automates them, and
    // MIDI control changes are mapped to them.
    std::vector<int> hostParams;
    // Whether the scripts type numbers into its boxes: counts (0 or lower ones among them) and items' values.
    bool typesNumbers = false;
    // Whether the scripts pick factory presets and skins in the editor's menu and undo the skin choices, the host's
    // changes landing meanwhile.
    bool choosesSkins = false;
    // Whether the scripts follow the undo steps: a number typed into any box and taken is held by the step it took, and
    // what the editor shows after each Undo and Redo by the session of the step it moved to.
    bool checksSteps = false;

    // Whether the scripts play the acts of pads, text boxes, the host and MIDI here; without, a seed plays the
    // script it always played.
    bool Widened() const { return !plain.empty() || !hostParams.empty(); }
};

// Test names show the skin's name.
inline void PrintTo(const SRandomSkin& skin, std::ostream* out)
{
    *out << skin.name;
}

inline int RowHeight(const SItemRow& row)
{
    int height = 0;
    for (const SCellWidget& widget : row.item)
        height += widget.height;
    return height;
}

// The height of the plain row: its tallest widget's; 0 without any.
inline int PlainRowHeight(const std::vector<SCellWidget>& plain)
{
    int height = 0;
    for (const SCellWidget& widget : plain)
        height = std::max(height, widget.height);
    return height;
}

inline int SkinWidth(const SRandomSkin& skin)
{
    int columns = int(std::max(std::size(kActions) + skin.top.size(), skin.plain.size()));
    for (const SItemRow& row : skin.rows)
        columns = std::max(columns, row.columns);
    return kCellWidth * columns;
}

inline int SkinHeight(const SRandomSkin& skin)
{
    int height = kTopRowHeight + PlainRowHeight(skin.plain);
    for (const SItemRow& row : skin.rows)
        height += RowHeight(row);
    return height;
}

inline std::string SkinText(const SRandomSkin& skin)
{
    std::string text = "<SKIN name=\"Random " + skin.name + "\" width=\"" + std::to_string(SkinWidth(skin))
        + "\" height=\"" + std::to_string(SkinHeight(skin))
        + "\" font_face=\"DejaVu Sans\" font_size=\"10\" background_color=\"#202428\"><MODEL>" + skin.model
        + "</MODEL><COLUMN h_align=\"left\" v_align=\"top\"><ROW h_align=\"left\">";
    for (const char* action : kActions)
        text += "<CELL width=\"100\" height=\"60\"><IMAGE_ACTION_BUTTON action=\"" + std::string(action)
            + "\" image=\"button.png\"/></CELL>";
    for (const SCellWidget& widget : skin.top)
        text += "<CELL width=\"100\" height=\"60\">" + widget.element + "</CELL>";
    text += "</ROW>";
    if (!skin.plain.empty()) {
        text += "<ROW h_align=\"left\">";
        for (const SCellWidget& widget : skin.plain)
            text += "<CELL width=\"100\" height=\"" + std::to_string(PlainRowHeight(skin.plain)) + "\">"
                + widget.element + "</CELL>";
        text += "</ROW>";
    }
    for (const SItemRow& row : skin.rows) {
        text += "<ROW h_align=\"left\"><FOREACH collection_id=\"" + row.followed + "\"><COLUMN>";
        for (const SCellWidget& widget : row.item)
            text
                += "<CELL width=\"100\" height=\"" + std::to_string(widget.height) + "\">" + widget.element + "</CELL>";
        text += "</COLUMN></FOREACH></ROW>";
    }
    return text + "</COLUMN></SKIN>";
}

// A place a script may click: the middle of a widget of the editor, and its size.
struct STarget
{
    D::Point at;
    std::string what;
    D::Point size{kCellWidth, kTopRowHeight};
    // The value a PARAM_TEXT_EDIT_BOX edits, an item's by its index ("A[2].keep"); "" for any other widget.
    std::string box;
};

// The element's name ("XY_PARAM_PAD").
inline std::string ElementName(const SCellWidget& widget)
{
    return widget.element.substr(1, widget.element.find(' ') - 1);
}

// The value the widget edits when it is a PARAM_TEXT_EDIT_BOX, with each "$X_item_id$" read as item index of X;
// "" otherwise.
inline std::string BoxValue(const SCellWidget& widget, int index = 0)
{
    const std::string attribute = "param_id=\"";
    if (ElementName(widget) != "PARAM_TEXT_EDIT_BOX" || widget.element.find(attribute) == std::string::npos)
        return std::string();
    const size_t start = widget.element.find(attribute) + attribute.size();
    std::string value = widget.element.substr(start, widget.element.find('"', start) - start);
    const std::string item = "_item_id$";
    for (size_t at = value.find(item); at != std::string::npos; at = value.find(item)) {
        const size_t open = value.rfind('$', at - 1);
        value = value.substr(0, open) + value.substr(open + 1, at - open - 1) + "[" + std::to_string(index) + "]"
            + value.substr(at + item.size());
    }
    return value;
}

// The middles of the skin's widgets, the items' up to the most each row may show.
inline std::vector<STarget> Targets(const SRandomSkin& skin)
{
    std::vector<STarget> targets;
    int column = 0;
    for (const char* action : kActions)
        targets.push_back(STarget{D::Point{kCellWidth * column++ + kCellWidth / 2, kTopRowHeight / 2}, action,
            D::Point{kCellWidth, kTopRowHeight}, ""});
    for (const SCellWidget& widget : skin.top)
        targets.push_back(STarget{D::Point{kCellWidth * column++ + kCellWidth / 2, kTopRowHeight / 2},
            ElementName(widget), D::Point{kCellWidth, kTopRowHeight}, BoxValue(widget)});
    const int plainHeight = PlainRowHeight(skin.plain);
    for (size_t p = 0; p < skin.plain.size(); ++p)
        targets.push_back(STarget{D::Point{kCellWidth * int(p) + kCellWidth / 2, kTopRowHeight + plainHeight / 2},
            ElementName(skin.plain[p]) + " " + std::to_string(p), D::Point{kCellWidth, plainHeight},
            BoxValue(skin.plain[p])});
    int top = kTopRowHeight + plainHeight;
    for (size_t r = 0; r < skin.rows.size(); ++r) {
        const SItemRow& row = skin.rows[r];
        for (int item = 0; item < row.columns; ++item) {
            int y = top;
            for (size_t w = 0; w < row.item.size(); ++w) {
                targets.push_back(STarget{D::Point{kCellWidth * item + kCellWidth / 2, y + row.item[w].height / 2},
                    "row " + std::to_string(r) + " item " + std::to_string(item) + " widget " + std::to_string(w),
                    D::Point{kCellWidth, row.item[w].height}, BoxValue(row.item[w], item)});
                y += row.item[w].height;
            }
        }
        top += RowHeight(row);
    }
    return targets;
}

// ---- the seeded maker

// One collection of a generated skin: a top one ("A") or the one inside each of its items ("$item_id$.inner",
// whose items are "$slot$").
struct SGeneratedCollection
{
    std::string id;
    std::string item;
    int count;
    int min;
    int max;
    bool persistent;
    std::string objects;
};

// What the maker may add to a seed's skin, each kind with the ones before: the first skins' collections alone,
// pads and values coupled to the plug-in's parameters, boxes that take typed numbers and counts held by the skin.
enum class ESkinKinds
{
    eCollections,
    eWidened,
    eTyped,
};

// Makes a skin from a seed; the same seed makes the same skin.
class CSkinGenerator
{
public:
    // Each kind after the first is added on two seeds of three; its draws come from a stream of its own, so that the
    // skin is the one the seed made without it but for what the kind adds.
    CSkinGenerator(unsigned seed, ESkinKinds kinds)
        : m_random(seed), m_more(seed ^ 0x5bd1e995u), m_typedDraws(seed ^ 0x27d4eb2du)
    {
        m_skin.seed = seed;
        m_widen = kinds != ESkinKinds::eCollections && m_more() % 3 != 0;
        m_typed = kinds == ESkinKinds::eTyped && m_typedDraws() % 3 != 0;
    }

    SRandomSkin Make()
    {
        m_skin.name = "RandomSkins";
        if (m_widen)
            MakePlainRow();
        const int collections = 1 + Pick(3);
        std::vector<SGeneratedCollection> tops;
        for (int c = 0; c < collections; ++c) {
            tops.push_back(MakeCollection(std::string(1, char('A' + c)), "item_id", 2 + Pick(5), c == 0));
            m_tops.push_back(tops.back().id);
            if (OneIn(3))
                m_inner.insert(tops.back().id);
        }
        m_spread = Pick(3) != 0;
        if (m_spread)
            m_model += "<PARAM id=\"spread\" max=\"1\" default=\"0." + std::to_string(1 + Pick(9))
                + "\" persistent=\"true\"/>";
        const std::string animators = MakeAnimators();
        for (SGeneratedCollection& collection : tops) {
            m_current = collection.id;
            collection.objects = ItemValues("$item_id$", collection);
            // A value of each item that moves nothing: what the session keeps for it shows as the item is built.
            if (m_typed)
                collection.objects += "<PARAM id=\"$item_id$.level\" max=\"100\" default=\""
                    + std::to_string(10 * (1 + Typed(9))) + "\" persistent=\"true\"/>";
            if (m_inner.count(collection.id)) {
                SGeneratedCollection inner = MakeCollection("$item_id$.inner", "slot", 2 + Pick(2), true);
                inner.objects = ItemValues("$slot$", inner);
                collection.objects += Text(inner);
                m_skin.shapes.insert("nested");
            }
            m_model += Text(collection);
        }
        m_model += animators;
        MakeTopFormula();
        if (m_widen)
            Couple();
        if (m_typed)
            HoldACount();
        m_skin.model = m_model;
        MakeTopRow(tops);
        MakeRows(tops);
        m_skin.typesNumbers = m_typed;
        m_skin.choosesSkins = m_typed && m_widen;
        return m_skin;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int More(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_more); }
    int Typed(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_typedDraws); }
    bool OneIn(int n) { return Pick(n) == 0; }
    template <class T>
    const T& OneOf(const std::vector<T>& choices)
    {
        return choices[size_t(Pick(int(choices.size())))];
    }
    // The first top collection is always persistent, so that every state holds a count.
    SGeneratedCollection MakeCollection(const std::string& id, const char* item, int max, bool persistent)
    {
        SGeneratedCollection collection;
        collection.id = id;
        collection.item = item;
        collection.max = max;
        collection.min = item == std::string("slot") || !OneIn(4) ? 1 : 0;
        collection.count = std::max(1, collection.min) + Pick(max - std::max(1, collection.min) + 1);
        collection.persistent = persistent || !OneIn(5);
        return collection;
    }

    static std::string Text(const SGeneratedCollection& collection)
    {
        return "<COLLECTION id=\"" + collection.id + "\" count=\"" + std::to_string(collection.count)
            + "\" min_count=\"" + std::to_string(collection.min) + "\" max_count=\"" + std::to_string(collection.max)
            + "\"" + (collection.persistent ? " persistent=\"true\"" : "")
            + (collection.item == "item_id" ? "" : " item_name=\"" + collection.item + "\"") + ">" + collection.objects
            + "</COLLECTION>";
    }

    // Animators of the skin's top level, each gliding a top collection's count; items' values set them.
    std::string MakeAnimators()
    {
        std::string text;
        for (int a = Pick(4) == 0 ? 2 : Pick(2); a > 0; --a) {
            const std::string id = "glide" + std::to_string(m_animators.size());
            const std::string target = OneOf(m_tops) + ".count";
            text += "<PARAM_ANIMATOR id=\"" + id + "\" param_id=\"" + target + "\" duration_ms=\""
                + OneOf(std::vector<std::string>{"20", "120", "1000"}) + "\"" + (OneIn(3) ? "" : " persistent=\"true\"")
                + "/>";
            m_animators.push_back(id);
            m_skin.glides.push_back(SAnimatorGlide{id, target});
            m_skin.shapes.insert("animator");
        }
        return text;
    }

    // A formula's text over the skin's spread and the top counts, one of them the current collection's at times.
    std::string FormulaOverTheSkin()
    {
        const std::string own = m_current + ".count";
        const std::string any = OneOf(m_tops) + ".count";
        std::vector<std::string> formulas = {any + "+1", "7-" + own, own + "*0.5+1"};
        if (m_spread) {
            formulas.insert(formulas.end(),
                {"spread*5+1", "spread*3+" + own, "spread*2+" + any, "5-spread*4", "spread*4+" + own + "*0.5"});
            m_skin.shapes.insert("formula over the spread");
        }
        const std::string formula = OneOf(formulas);
        if (m_spread && formula.find("spread") != std::string::npos && formula.find(own) != std::string::npos)
            m_skin.shapes.insert("formula over spread and own count");
        return formula;
    }

    // A count an item's value may move: its own collection's, another top one's, or its item's inner one.
    std::string Target(const SGeneratedCollection& collection, bool& own)
    {
        std::vector<std::string> targets
            = {collection.id + ".count", collection.id + ".count", OneOf(m_tops) + ".count"};
        if (collection.item == "slot")
            targets.push_back(m_current + ".count");
        else if (m_inner.count(collection.id))
            targets.push_back("$item_id$.inner.count");
        const std::string target = OneOf(targets);
        own = target == collection.id + ".count";
        return target;
    }

    // The values of each item of a collection and what they drive: links (with or without a formula), a formula
    // linked to a count, glides and animators.
    std::string ItemValues(const std::string& item, const SGeneratedCollection& collection)
    {
        const std::string keep = item + ".keep";
        std::string text = "<PARAM id=\"" + keep + "\" type=\"integer\" min=\"1\" max=\"6\" default=\""
            + std::to_string(1 + Pick(6)) + "\"" + (OneIn(6) ? "" : " persistent=\"true\"") + "/>";
        const int drives = 1 + Pick(3);
        for (int d = 0; d < drives; ++d) {
            bool own = false;
            const std::string target = Target(collection, own);
            switch (Pick(6)) {
            case 0: text += Link(keep, target, ""); break;
            case 1:
                text += Link(keep, target, OneOf(std::vector<std::string>{"7-x", "x+1", "x*0.5+1", "x-1", "6-x*0.5"}));
                if (own)
                    m_skin.shapes.insert("keep moves own count through a formula");
                break;
            case 2: {
                const std::string wide = item + ".wide" + std::to_string(d);
                const std::string formula = FormulaOverTheSkin();
                text += "<FORMULA_PARAM id=\"" + wide + "\" formula=\"" + formula + "\"/>"
                    + Link(wide, target, OneIn(3) ? "x+1" : "");
                if (own && formula.find("spread") != std::string::npos
                    && formula.find(collection.id + ".count") != std::string::npos)
                    m_skin.shapes.insert("formula over spread and own count moves own count");
                m_skin.shapes.insert("formula param");
                break;
            }
            case 3:
                text += "<PARAM_ANIMATED_LINK from=\"" + keep + "\" to=\"" + target + "\" duration_ms=\""
                    + OneOf(std::vector<std::string>{"10", "30", "120"}) + "\"/>";
                m_skin.shapes.insert("animated link");
                break;
            case 4:
                if (!m_animators.empty()) {
                    text += Link(keep, OneOf(m_animators), "");
                    break;
                }
                [[fallthrough]];
            default:
                // An animator of the item's own, which only top items hold.
                if (collection.item == "slot") {
                    text += Link(keep, target, "");
                    break;
                }
                const std::string glide = ".glide" + std::to_string(d);
                text += "<PARAM_ANIMATOR id=\"" + item + glide + "\" param_id=\"" + target + "\" duration_ms=\""
                    + OneOf(std::vector<std::string>{"40", "400"}) + "\"" + (OneIn(2) ? " persistent=\"true\"" : "")
                    + "/>" + Link(keep, item + glide, "");
                m_itemAnimators[collection.id] = glide;
                m_skin.glides.push_back(SAnimatorGlide{collection.id + "[$i$]" + glide,
                    target.find("$item_id$") == 0 ? collection.id + "[$i$]" + target.substr(9) : target});
                m_skin.shapes.insert("item's animator");
            }
        }
        return text;
    }

    static std::string Link(const std::string& from, const std::string& to, const std::string& formula)
    {
        return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\""
            + (formula.empty() ? "" : " formula=\"" + formula + "\"") + "/>";
    }

    // Now and then a formula of the top level over the spread and a count, linked to a count.
    void MakeTopFormula()
    {
        if (!OneIn(4))
            return;
        m_current = OneOf(m_tops);
        m_model += "<FORMULA_PARAM id=\"wide\" formula=\"" + FormulaOverTheSkin() + "\"/>"
            + Link("wide", OneOf(m_tops) + ".count", OneIn(2) ? "" : "x-1");
        m_skin.shapes.insert("top formula");
    }

    // The top row after the buttons: each top count, then the spread or an animator while there is room.
    void MakeTopRow(const std::vector<SGeneratedCollection>& tops)
    {
        // A typed skin's counts all have boxes.
        for (const SGeneratedCollection& collection : tops)
            m_skin.top.push_back(OneIn(3) || m_typed ? Box(collection.id + ".count") : Knob(collection.id + ".count"));
        std::vector<std::string> more = m_animators;
        if (m_spread)
            more.push_back("spread");
        while (m_skin.top.size() < 3 && !more.empty()) {
            const size_t chosen = size_t(Pick(int(more.size())));
            m_skin.top.push_back(Knob(more[chosen]));
            more.erase(more.begin() + long(chosen));
        }
    }

    // The FOREACH rows: the top collections all in one, or apart; each row's widgets within its share of the
    // height, every followed collection's value first.
    void MakeRows(const std::vector<SGeneratedCollection>& tops)
    {
        std::vector<std::vector<const SGeneratedCollection*>> groups;
        const bool together = tops.size() > 1 && Pick(3) != 0;
        for (const SGeneratedCollection& collection : tops) {
            if (groups.empty() || !together)
                groups.emplace_back();
            groups.back().push_back(&collection);
        }
        if (together)
            m_skin.shapes.insert(tops.size() == 3 ? "three in one FOREACH" : "two in one FOREACH");
        const int share = (kMaxHeight - kTopRowHeight - PlainRowHeight(m_skin.plain)) / int(groups.size());
        for (const auto& group : groups) {
            SItemRow row;
            row.columns = 6;
            std::vector<std::vector<SCellWidget>> wanted;
            for (const SGeneratedCollection* collection : group) {
                if (!row.followed.empty())
                    row.followed += ";";
                row.followed += collection->id;
                row.columns = std::min(row.columns, collection->max);
                const std::string item = "$" + collection->id + "_item_id$";
                std::vector<SCellWidget> widgets;
                // A typed skin's items all have a box first.
                widgets.push_back(OneIn(2) && !m_typed ? Knob(item + ".keep") : Box(item + ".keep"));
                if (m_inner.count(collection->id)) {
                    widgets.push_back(Box(item + ".inner.count"));
                    // The first inner item is there whatever the count: an absent one's box is an error at the load.
                    widgets.push_back(Box(item + ".inner[0].keep"));
                }
                if (m_itemAnimators.count(collection->id))
                    widgets.push_back(Box(item + m_itemAnimators[collection->id]));
                widgets.push_back(OneIn(2) ? Box(item + ".keep") : Knob(item + ".keep"));
                if (m_typed)
                    widgets.insert(widgets.begin() + 1, Box(item + ".level"));
                wanted.push_back(widgets);
            }
            int height = 0;
            for (size_t next = 0; next < 5; ++next)
                for (const std::vector<SCellWidget>& widgets : wanted)
                    if (next < widgets.size() && height + widgets[next].height <= share) {
                        row.item.push_back(widgets[next]);
                        height += widgets[next].height;
                    }
            m_skin.rows.push_back(row);
        }
    }

    // The widened skin's plain row: three to six of the pads, the text box, a focus-taking knob and a box, on values
    // of their own (persistent, as the plug-in's are).
    void MakePlainRow()
    {
        std::vector<SCellWidget> widgets = {XYPad("px", "py"), ZoomPad("zx", "zy", "zoom"), ScratchPad("sx", "sy"),
            TextBox("name"), FocusKnob(More(2) ? "gain" : "px"), Box(More(2) ? "wet" : "sy")};
        std::shuffle(widgets.begin(), widgets.end(), m_more);
        widgets.resize(size_t(3 + More(4)));
        m_skin.plain = widgets;
        m_skin.shapes.insert("pads");
    }

    // The widened skin's values: those of the pads and the text box, the plug-in's gain connected to a value, its
    // wet level linked to one both ways, and now and then a count moved by a pad, by the gain or by the rate, the
    // rate linked back from the count.
    void Couple()
    {
        for (const char* id : {"px", "py", "zx", "zy", "sx", "sy"})
            m_model += PadValue(id, "0." + std::to_string(1 + More(9)));
        m_model += kPadsAndPlugInValues;
        m_skin.hostParams = {1, 3};
        const std::string count = m_tops[size_t(More(int(m_tops.size())))] + ".count";
        switch (More(4)) {
        case 0:
            m_model += Link("px", count, "x*5+1");
            m_skin.shapes.insert("pad moves a count");
            break;
        case 1:
            m_model += Link("gain", count, "x/8+3.5");
            m_skin.shapes.insert("plug-in parameter moves a count");
            break;
        case 2:
            m_model += Link("dsp.input6", count, "x/4+1") + Link(count, "dsp.input6", "x*4-4");
            m_skin.hostParams.push_back(6);
            m_skin.shapes.insert("count linked with a plug-in parameter both ways");
            break;
        default: break;
        }
    }

    // A typed skin's count held by the skin itself at each open: by a persistent value the musician does not see,
    // linked to it, or by the window's loaded flag as the skin loads; the musician raises it again in its box.
    void HoldACount()
    {
        const std::string count = m_tops[size_t(Typed(int(m_tops.size())))] + ".count";
        switch (Typed(3)) {
        case 0:
            m_model += "<PARAM id=\"held\" type=\"integer\" min=\"0\" max=\"6\" default=\""
                + std::to_string(1 + Typed(2)) + "\" persistent=\"true\"/>" + Link("held", count, "");
            m_skin.shapes.insert("count held by a value at open");
            break;
        case 1:
            m_model += Link("window.loaded", count, "x*0+1");
            m_skin.shapes.insert("count held by the window's loading");
            break;
        default: break;
        }
    }

    std::mt19937 m_random;
    // The draws of the widening.
    std::mt19937 m_more;
    // The draws of the typed kind.
    std::mt19937 m_typedDraws;
    bool m_widen = false;
    bool m_typed = false;
    SRandomSkin m_skin;
    std::string m_model;
    std::vector<std::string> m_tops;
    std::vector<std::string> m_animators;
    std::set<std::string> m_inner;
    // By top collection: the name of the last animator its items hold (".glide1").
    std::map<std::string, std::string> m_itemAnimators;
    // The top collection whose items are being made.
    std::string m_current;
    bool m_spread = false;
};

// The skin the seed makes with those kinds: with fewer, the skin it made before the later kinds came.
inline SRandomSkin Generate(unsigned seed, ESkinKinds kinds = ESkinKinds::eTyped)
{
    return CSkinGenerator(seed, kinds).Make();
}

} // namespace RandomSkins
} // namespace EditorTests
