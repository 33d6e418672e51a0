/*
 * Builds a long, well-formed skin text out of numbered strips for measuring how skins are read.
 * Make opens the root element, appends Strip(0), Strip(1) and so on until the wanted size is
 * reached, then closes the root. It draws nothing at random and keeps no state, so the same size
 * gives the same text each time. The list of element names and the count of elements per strip
 * describe the markup that Strip writes and have to be changed along with it.
 */
#pragma once
// A large skin as an author writes one: indented strips of knobs, labels and
// meters, each under a comment that says what it holds, with the paths and
// formulas skins carry. Tests and benchmarks of skin reading make it at the
// size they need.
#include <string>
#include <vector>

namespace OrdinarySkin {

// The element names the strips use (SKIN, the root, apart).
inline const std::vector<std::string>& ElementNames()
{
    // Built on the first call and shared by later ones, so the returned reference stays good until
    // the program's statics are destroyed. Each name stands here once, though a strip has two
    // IMAGE_PARAM_KNOB and two TEXT elements: six names for eight elements.
    static const std::vector<std::string> names
        = {"LAYER_STACK", "IMAGE_PARAM_KNOB", "TEXT", "IMAGE_PARAM_METER", "PARAM_TEXT_CONTROL", "FORMULA_PARAM"};
    return names;
}

// The elements of one strip.
constexpr int kElementsPerStrip = 8;

// One strip, numbered n.
inline std::string Strip(int n)
{
    const std::string i = std::to_string(n);
    // The column repeats after 40 strips: n = 0 gives 10, n = 39 gives 8200 and n = 40 gives 10
    // again. As y is fixed, later strips lie over earlier ones, and their ids tell them apart.
    const std::string x = std::to_string(10 + (n % 40) * 210);
    // The number goes into every id and into the meter's param_id, which must match the id of the
    // strip's FORMULA_PARAM; the dsp.input names are the same in all strips. The long comment
    // takes more bytes than the elements, and XML allows no double hyphen inside it, so keep one
    // out when editing. Each further digit of n costs ten bytes, one for each place it is written,
    // so strips differ in length.
    return "\n  <!-- Strip " + i
        + ": the input gain, the chorus's rate and depth with their labels, and the output meter. The knobs\n"
          "       turn through 64 pictures of the knob; the labels use the panel's font, the meter falls back\n"
          "       at the rate the model's formula gives. Keep the strips 210 pixels apart so that they line up\n"
          "       with the picture of the panel's background, which has one slot for each of them.\n"
          "       History of this strip: the first version had a single knob for the rate and the depth, with\n"
          "       the depth on a modifier key; users did not find it, so the depth got a field of its own, and\n"
          "       the field shows one decimal because the model's depth moves in tenths of a percent. The gain\n"
          "       knob is the large one because it is the one turned most, during a mix, by the mouse wheel.\n"
          "       The meter's fall is a formula of the output level rather than a fixed time: at high levels it\n"
          "       falls faster, which reads better next to the other strips' meters when all of them move.\n"
          "       Pictures: the knobs are 64 frames of 48 x 48 pixels, rendered from the same model with the\n"
          "       light from the top left; the meter is 32 frames of 12 x 160 pixels. If you change the size\n"
          "       of a picture, change the strip's width and the slots of the background with it, or the\n"
          "       strips drift apart across the panel; the layout does not scale the pictures to fit.\n"
          "       Colours: labels #e0e0e0 on the dark panel, values #ffd080 so that they stand apart from the\n"
          "       labels; both were checked for contrast on the darkest part of the background picture.\n"
          "       Identifiers: every element of a strip ends with the strip's number, so that scripts and\n"
          "       the model's links can name one strip's knob without a path; keep them unique.\n"
          "       Cursors: the knobs show the hand, the labels the arrow; a label is not a control, and a\n"
          "       hand over it promised a click that did nothing. The value field takes typed numbers with\n"
          "       their unit, and a click in it selects the whole text so that typing replaces it.\n"
          "       Testing: open the skin at the smallest and the largest window the host allows, turn every\n"
          "       knob of the first and the last strip through its whole range, type a value out of range\n"
          "       into the field, and watch the meters with a loud and a quiet signal; nothing may overlap,\n"
          "       and each strip must look like the others at every size the panel is shown at.\n"
          "       Translations: the labels are the English texts; the other languages' skins include this\n"
          "       file and replace the values of the labels through their own variables, strip by strip.\n"
          "       Do not put text into the pictures: it cannot be translated or read by a screen reader.\n"
          "       Last checked against the model of the current version; see the model's file for the\n"
          "       ranges and units of the parameters the strip names.                                    -->\n"
          "  <LAYER_STACK id=\"strip_"
        + i + "\" x=\"" + x
        + "\" y=\"40\" width=\"200\" height=\"400\" opacity=\"1\">\n"
          "    <IMAGE_PARAM_KNOB id=\"gain_"
        + i
        + "\" x=\"10\" y=\"20\" image=\"pictures/knobs/large_knob_brushed_aluminium.png\" images_count=\"64\" "
          "param_id=\"dsp.input0\" positions_count=\"101\" cursor=\"system::hand\"/>\n"
          "    <TEXT id=\"gain_label_"
        + i
        + "\" x=\"10\" y=\"90\" width=\"60\" height=\"14\" value=\"Input gain\" font_face=\"Arial\" "
          "font_size=\"11\" text_color=\"#e0e0e0\" text_h_align=\"center\"/>\n"
          "    <IMAGE_PARAM_KNOB id=\"rate_"
        + i
        + "\" x=\"80\" y=\"20\" image=\"pictures/knobs/small_knob_brushed_aluminium.png\" images_count=\"64\" "
          "param_id=\"dsp.input1\" positions_count=\"101\" cursor=\"system::hand\"/>\n"
          "    <TEXT id=\"rate_label_"
        + i
        + "\" x=\"80\" y=\"90\" width=\"60\" height=\"14\" value=\"Rate\" font_face=\"Arial\" "
          "font_size=\"11\" text_color=\"#e0e0e0\" text_h_align=\"center\"/>\n"
          "    <PARAM_TEXT_CONTROL id=\"depth_text_"
        + i
        + "\" x=\"140\" y=\"90\" width=\"50\" height=\"14\" param_id=\"dsp.input2\" value_format=\".1\" "
          "font_face=\"Arial\" font_size=\"11\" text_color=\"#ffd080\"/>\n"
          "    <FORMULA_PARAM id=\"fall_"
        + i
        + "\" formula=\"max(0, 1 - (dsp.input3 * 0.005 + 0.25) * 0.98)\" min=\"0\" max=\"1\"/>\n"
          "    <IMAGE_PARAM_METER id=\"meter_"
        + i
        + "\" x=\"20\" y=\"120\" image=\"pictures/meters/vertical_led_meter.png\" images_count=\"32\" "
          "param_id=\"fall_"
        + i + "\" reverse=\"false\"/>\n  </LAYER_STACK>\n";
}

// A skin of strips of about bytes (no less), and how many strips it holds.
inline std::string Make(size_t bytes, int* strips = nullptr)
{
    std::string skin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SKIN name=\"Large\" author=\"Tests\">";
    // Kept apart so that its length counts towards the size before it is appended.
    const std::string end = "\n</SKIN>\n";
    int n = 0;
    // The frame alone is 73 + 9 = 82 bytes: Make(82) holds no strip, Make(83) holds one. Once
    // strips are needed, the loop stops at the first that reaches the size, so the result goes
    // over by less than one strip.
    while (skin.size() + end.size() < bytes)
        skin += Strip(n++);
    // The strips are numbered from 0 to n - 1, so n is their count here; a caller that does not
    // need it passes null.
    if (strips)
        *strips = n;
    return skin + end;
}

} // namespace OrdinarySkin
