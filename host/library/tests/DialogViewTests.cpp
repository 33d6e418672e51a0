/*
 * Builds resource files, loads dialogs from them and inspects the resulting view tree. A dialog is
 * given its id, SetUp reads the dialog and its item list and creates the views, and only SetPort
 * creates the controls, which Update then shows and draws. Tests take the port away from the
 * dialog before disposing of it, since that is what removes the controls. Other tests feed
 * missing, truncated or inconsistent bytes and expect an error code or an empty string instead of
 * a read past the data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ViewTestSupport.h"
#include "testsupport/core/CTempFolder.h"
#include "host/library/CCachedPicture.h"
#include "host/library/CCheckBoxView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDialogView.h"
#include "host/library/CIconView.h"
#include "host/library/CPictureView.h"
#include "host/library/CProcessControlView.h"
#include "host/library/CResControlView.h"
#include "host/library/CSliderControlEditor.h"
#include "host/library/CStaticTextView.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/corefoundation/CoreFoundation.h"
#include "host/library/PlugInEntryPoints.h"
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the code of a CDAEError thrown by f, and 0 when f returns normally; an exception of
// another type passes through and fails the test.
int32_t CodeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CDAEError& e) {
        return e.Code();
    }
    return 0;
}

std::string TextOf(CStaticTextView* view)
{
    // The first byte is the length, so 256 bytes hold the longest possible text of 255 characters.
    unsigned char s[256];
    view->GetText(s);
    return std::string(reinterpret_cast<char*>(s + 1), s[0]);
}

// Resource bytes laid end to end.
std::vector<char> Joined(std::initializer_list<std::vector<char>> parts)
{
    std::vector<char> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

CResourceFileBuilder EditorResources()
{
    CResourceFileBuilder b;
    b.AddDialog(128, R(40, 40, 240, 340), 200);
    // Rectangles are top, left, bottom, right, relative to the dialog. The slider starts at left
    // 110, beyond the user item that ends at 100, so unlike the caption it is not enclosed by it.
    // The kind 0x90 is 16 with the disabling bit 0x80 added.
    b.AddItemList(200,
        {
            {R(0, 0, 100, 100), 0, ""}, // user item
            {R(10, 10, 30, 90), 8, "Gain"}, // text inside it
            {R(40, 110, 140, 130), 8, "! Slider (('sld1' plate) ('gain') (reverse))"},
            {R(150, 110, 170, 200), 5, "Bypass"}, // check box
            {R(150, 10, 182, 42), 32, CResourceFileBuilder::ItemResourceID(400)}, // icon
            {R(110, 10, 140, 60), 64, CResourceFileBuilder::ItemResourceID(500)}, // picture
            {R(110, 150, 130, 250), 0x90, "Odd"}, // disabled edit text, odd length
            {R(150, 220, 170, 290), 7, CResourceFileBuilder::ItemResourceID(600)}, // resource control
        });
    b.AddOpaque(FourCharCode("ICON"), 400, "icon");
    b.AddOpaque(FourCharCode("PICT"), 500, "pict-500");
    b.AddControl(600, R(5, 5, 25, 65), 0, 0, 1, 0, "Res");
    // This pattern is what makes GetBackPattern non-null once a port is set; the test whose
    // resources lack it gets null and a plain erase.
    b.AddOpaque(FourCharCode("ppat"), 1000, "pattern");
    return b;
}

} // namespace

TEST(DialogView, LoadsFromAResourceFile)
{
    CPlugInResources resources(EditorResources());
    ASSERT_EQ(resources.loadResult, 0);
    std::unique_ptr<CDialogView> dialog(new CDialogView());
    dialog->SetDLOGID(128);
    dialog->SetUp();

    Rect frame;
    dialog->GetFrameRect(&frame);
    // 240 - 40 = 200 high and 340 - 40 = 300 wide: the frame keeps the size but starts at 0, 0.
    // The cast to const Rect& allows taking the address of the temporary, which lives until the
    // full expression ends.
    EXPECT_TRUE(EqualRect(&frame, &(const Rect&)R(0, 0, 200, 300)));
    EXPECT_EQ(dialog->GetDITLID(), 200);
    EXPECT_FALSE(dialog->IsEnabled());

    // The text lies inside the user item and became its sub-view.
    CPlugInView* user = dialog->GetFirstSubView();
    ASSERT_NE(user, nullptr);
    auto* caption = dynamic_cast<CStaticTextView*>(user->GetFirstSubView());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(TextOf(caption), "Gain");

    auto* slider = dynamic_cast<CSliderControlEditor*>(dialog->FindSubViewByID(FourCharCode("sld1")));
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(slider->GetKnob(), nullptr);
    // No control view 'gain' existed: one was made at the end of the root and the slider attached to it.
    auto* controlView = dynamic_cast<CProcessControlView*>(dialog->FindSubViewByID(FourCharCode("gain")));
    ASSERT_NE(controlView, nullptr);
    EXPECT_EQ(slider->GetControlView(), controlView);

    int checkBoxes = 0, icons = 0, pictures = 0, texts = 0, resControls = 0;
    // Only direct children of the dialog are walked, so the caption inside the user item is not
    // counted and texts comes to 1.
    for (CPlugInView* v = dialog->GetFirstSubView(); v; v = v->GetNextSibling()) {
        checkBoxes += dynamic_cast<CCheckBoxView*>(v) != nullptr;
        resControls += dynamic_cast<CResControlView*>(v) != nullptr;
        if (auto* icon = dynamic_cast<CIconView*>(v)) {
            ++icons;
            EXPECT_TRUE(icon->HasIcon());
        }
        if (auto* picture = dynamic_cast<CPictureView*>(v)) {
            ++pictures;
            EXPECT_EQ(picture->GetPictureID(0), 500);
        }
        if (auto* text = dynamic_cast<CStaticTextView*>(v)) {
            ++texts;
            EXPECT_EQ(TextOf(text), "Odd"); // an edit text item without description is a static text
            EXPECT_FALSE(text->IsEnabled());
            text->GetFrameRect(&frame);
            EXPECT_TRUE(EqualRect(&frame, &(const Rect&)R(110, 150, 130, 250)));
        }
    }
    EXPECT_EQ(checkBoxes, 1);
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(resControls, 1);
}

TEST(DialogView, ItemsMoveByTheListsTopLeftAndControlsFollowThePort)
{
    CPlugInResources resources(EditorResources());
    std::unique_ptr<CDialogView> dialog(new CDialogView());
    dialog->SetDLOGID(128);
    dialog->SetUp();
    dialog->OffsetInvalidating(7, 3);
    CPlugInView* user = dialog->GetFirstSubView();
    Rect frame;
    user->GetFirstSubView()->GetFrameRect(&frame);
    // The offset is 7 across and 3 down: top 10 becomes 13 and left 10 becomes 17. The enclosed
    // text moved along with its parent.
    EXPECT_TRUE(EqualRect(&frame, &(const Rect&)R(13, 17, 33, 97)));

    CGrafPtr port = QDNewPort(R(0, 0, 400, 400));
    // A baseline, because the count covers live controls in general and not just those of this
    // dialog.
    const int before = ControlLiveCount();
    dialog->SetPort(port);
    // The two new controls belong to the check box and the resource control; their views had none
    // before the port was set.
    EXPECT_EQ(ControlLiveCount(), before + 2);
    EXPECT_NE(dialog->GetBackPattern(), nullptr);
    dialog->Update(nullptr);
    int shown = 0;
    for (const QDCall& call : port->calls)
        shown += call.op == "control";
    EXPECT_EQ(shown, 2);
    // The resource control sits at the view's top-left and the view took its size.
    for (CPlugInView* v = dialog->GetFirstSubView(); v; v = v->GetNextSibling()) {
        if (auto* res = dynamic_cast<CResControlView*>(v)) {
            Rect bounds;
            GetControlBounds(res->GetControl(), &bounds);
            res->GetFrameRect(&frame);
            EXPECT_TRUE(EqualRect(&frame, &bounds));
            // The item's corner at top 150, left 220 has moved by 3 and 7. The height is that of
            // the control resource, 25 - 5 = 20.
            EXPECT_EQ(frame.top, 153);
            EXPECT_EQ(frame.left, 227);
            EXPECT_EQ(frame.bottom - frame.top, 20);
        }
    }
    dialog->SetPort(nullptr);
    EXPECT_EQ(ControlLiveCount(), before);
    QDDisposePort(port);
}

TEST(DialogView, MissingAndMalformedResources)
{
    CResourceFileBuilder b;
    b.AddDialog(1, R(0, 0, 50, 50), 201); // names a list that is missing
    b.Add(FourCharCode("DLOG"), 2, std::vector<char>(10)); // too short to hold the list id
    b.AddDialog(3, R(0, 0, 50, 50), 203);
    b.AddDialog(4, R(0, 0, 50, 50), 204);
    b.AddDialog(5, R(0, 0, 50, 50), 205);
    b.AddDialog(6, R(0, 0, 50, 50), 206);
    // With zero bytes there is not even room for the item count.
    b.Add(FourCharCode("DITL"), 203, std::vector<char>());
    // A list whose count promises more items than it holds, one whose item data runs past the
    // end, one with an unknown item kind.
    std::vector<char> item(14, 0);
    // An item has 14 bytes before its data: byte 12 is the kind and byte 13 the length of the
    // data.
    item[12] = 8;
    item[13] = 4;
    // The count is stored less one, low byte first: {1, 0} promises two items and {0, 0} promises
    // one.
    b.Add(FourCharCode("DITL"), 204, Joined({{1, 0}, item, {'T', 'e', 'x', 't'}})); // two items, one there
    item[13] = 40; // 40 bytes of data promised
    b.Add(FourCharCode("DITL"), 205, Joined({{0, 0}, item, {'a', 'b'}}));
    item[12] = 12; // not an item kind
    item[13] = 0;
    b.Add(FourCharCode("DITL"), 206, Joined({{0, 0}, item}));
    CPlugInResources resources(b);

    const struct
    {
        int16_t dlog;
        // -7053 answers for a resource that is absent, here list 201 and dialog 99, and -7400 for
        // one that is present but malformed.
        int32_t code;
    } cases[] = {{1, -7053}, {2, -7400}, {3, -7400}, {4, -7400}, {5, -7400}, {6, -7400}, {99, -7053}};
    for (const auto& c : cases) {
        CDialogView dialog;
        dialog.SetDLOGID(c.dlog);
        EXPECT_EQ(CodeOf([&] { dialog.SetUp(); }), c.code) << c.dlog;
    }
    CItemListView list; // no 'DITL' id
    EXPECT_EQ(CodeOf([&] { list.SetUp(); }), -7053);
}

TEST(DialogView, WithoutPatternErasesWhite)
{
    CResourceFileBuilder b;
    b.AddDialog(128, R(0, 0, 20, 20), 200);
    b.AddItemList(200, {{R(0, 0, 5, 5), 0, ""}});
    CPlugInResources resources(b);
    CDialogView dialog;
    dialog.SetDLOGID(128);
    dialog.SetUp();
    CGrafPtr port = QDNewPort(R(0, 0, 100, 100));
    dialog.SetPort(port);
    EXPECT_EQ(dialog.GetBackPattern(), nullptr);
    dialog.Update(nullptr);
    ASSERT_FALSE(port->calls.empty());
    EXPECT_EQ(port->calls[0].op, "erase");
    EXPECT_EQ(port->backPattern.resourceID, 0);
    dialog.SetPort(nullptr);
    QDDisposePort(port);
}

TEST(ResourceFile, ParsingIsBoundedByTheImage)
{
    CResourceFileBuilder b;
    b.AddOpaque(FourCharCode("PICT"), 1, "abcdef");
    b.AddStringList(2, {"one", "two"});
    const std::vector<char> image = b.Image();
    std::vector<SResourceEntry> entries;
    ASSERT_TRUE(ParseResourceFile(image, entries));
    ASSERT_EQ(entries.size(), 2u);
    // Entries come back in the order in which they were added, so index 0 is the picture.
    EXPECT_EQ(std::string(entries[0].data.begin(), entries[0].data.end()), "abcdef");
    // Every truncation, and a trailing byte, is refused.
    for (size_t n = 0; n < image.size(); ++n)
        EXPECT_FALSE(ParseResourceFile(std::vector<char>(image.begin(), image.begin() + long(n)), entries)) << n;
    std::vector<char> longer = image;
    longer.push_back(0);
    EXPECT_FALSE(ParseResourceFile(longer, entries));
    EXPECT_NE(ReadResourceFile("/nonexistent/morvik.rsrc"), 0);
}

TEST(ResourceFile, StringListWalkStaysInside)
{
    CResourceFileBuilder b;
    // The count 5 is stored low byte first; then come length 3 with abc, and length 100 with a
    // single byte left.
    std::vector<char> bad = {5, 0, 3, 'a', 'b', 'c', 100, 'x'}; // five promised, the second runs out
    b.Add(FourCharCode("STR#"), 7, bad);
    CPlugInResources resources(b);
    Str255 text;
    GetIndString(text, 7, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "abc");
    GetIndString(text, 7, 2);
    EXPECT_EQ(text[0], 0);
    // Index 5 is within the promised count but past the data, so the walk has to stop at the
    // broken second string.
    GetIndString(text, 7, 5);
    EXPECT_EQ(text[0], 0);
}

TEST(DialogView, LoadsFromTheBundlesOwnResourceFile)
{
    CTempFolder folder("morvik-bundle");
    const std::string bundlePath = folder.Path("Editor.bundle");
    ASSERT_EQ(mkdir(bundlePath.c_str(), 0700), 0);
    ASSERT_TRUE(EditorResources().Write(bundlePath + "/Resources.rsrc"));
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, bundlePath.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    // The Create functions hand the caller a reference, so the URL and the string are released
    // once the bundle has been made.
    CFRelease(url);
    CFRelease(text);
    ASSERT_NE(bundle, nullptr);
    SetPlugInBundle(bundle);
    {
        // The inner scope destroys the dialog before the bundle is withdrawn and released.
        CDialogView dialog;
        dialog.SetDLOGID(128);
        dialog.SetUp(); // the map is opened and closed around each load
        EXPECT_NE(dialog.FindSubViewByID(FourCharCode("sld1")), nullptr);
        EXPECT_EQ(PlugInResFileUseCount(), 0);
    }
    SetPlugInBundle(nullptr);
    CFRelease(bundle);
}

TEST(DialogView, EveryTruncatedItemListIsRefusedCleanly)
{
    CResourceFileBuilder full = EditorResources();
    const std::vector<char> image = full.Image();
    std::vector<SResourceEntry> entries;
    ASSERT_TRUE(ParseResourceFile(image, entries));
    std::vector<char> list;
    for (const SResourceEntry& e : entries)
        if (e.type == FourCharCode("DITL"))
            list = e.data;
    ASSERT_FALSE(list.empty());
    // n goes 0, 3, 6 and stays below the full size, so the list is cut at many different places,
    // inside headers as well as inside data. An exception other than CDAEError escapes the handler
    // and fails the test.
    for (size_t n = 0; n < list.size(); n += 3) {
        CResourceFileBuilder b = EditorResources();
        b.Add(FourCharCode("DITL"), 200, std::vector<char>(list.begin(), list.begin() + long(n)));
        CPlugInResources resources(b);
        CDialogView dialog;
        dialog.SetDLOGID(128);
        try {
            dialog.SetUp();
        } catch (const CDAEError& e) {
            EXPECT_TRUE(e.Code() == -7400 || e.Code() == -7053) << n;
        }
    }
}

TEST(DialogView, CheckBoxItemShownAtTheFirstUpdateAndMovedWithItsView)
{
    CResourceFileBuilder b;
    b.AddDialog(128, R(0, 0, 100, 100), 200);
    b.AddItemList(200, {{R(10, 10, 30, 90), 5, "Bypass"}});
    CPlugInResources resources(b);
    CDialogView dialog;
    dialog.SetDLOGID(128);
    dialog.SetUp();
    auto* box = dynamic_cast<CCheckBoxView*>(dialog.GetFirstSubView());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitle(), "Bypass");
    EXPECT_EQ(box->GetMinimum(), 0);
    EXPECT_EQ(box->GetMaximum(), 1);
    EXPECT_EQ(box->GetControlValue(), 0);
    CGrafPtr port = QDNewPort(R(0, 0, 200, 200));
    dialog.SetPort(port);
    // ASSERT stops the test here, because the lines below dereference the control.
    ASSERT_NE(box->GetControl(), nullptr);
    // Setting the port creates the control hidden. The first Update shows it and counts one draw,
    // not one for showing and another for drawing.
    EXPECT_FALSE(box->GetControl()->visible);
    EXPECT_EQ(box->GetControl()->procID, 1);
    dialog.Update(nullptr);
    EXPECT_TRUE(box->GetControl()->visible);
    EXPECT_EQ(box->GetControl()->drawCount, 1);
    dialog.Update(nullptr);
    EXPECT_EQ(box->GetControl()->drawCount, 2);
    box->OffsetInvalidating(5, 7);
    // The control follows its view: left 10 + 5 = 15 and top 10 + 7 = 17.
    EXPECT_EQ(box->GetControl()->bounds.left, 15);
    EXPECT_EQ(box->GetControl()->bounds.top, 17);
    dialog.SetPort(nullptr);
    QDDisposePort(port);
}
