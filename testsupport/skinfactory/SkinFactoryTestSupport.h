#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIFactory.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIRecord.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWindowTarget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/gui/ILightWidget.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Morvik {
namespace SkinEngine {
namespace Testing {

constexpr int kError = Core::IMessageLog::kError;
constexpr int kWarning = Core::IMessageLog::kWarning;

// A timer provider that never fires: the tests drive nothing over time.
class CIdleTimer : public System::ITimerProvider
{
public:
    void AddTimer(int32_t, Core::ICommand*) override { }
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override
    {
        if (deleteIt)
            delete command;
        command = nullptr;
    }
};

// The skin window as the factory sees it, without a native window.
class CFakeSkinWindow : public ISkinWindowTarget
{
public:
    explicit CFakeSkinWindow(ISkinUISink& ui) : m_ui(ui) { }

    void SetSkinName(const char* name) override { skinName = name ? name : "<null>"; }
    void SetSkinAuthor(const char* author) override { skinAuthor = author ? author : "<null>"; }
    void SetSkinComment(const char*) override { }
    void SetSkinLanguageVersion(const char*) override { }
    void SetEngineLanguageVersion(const char* version) override { engineVersion = version ? version : ""; }
    void SetShowInfoMessages(bool show) override { showInfo = show; }
    void SetShowWarningMessages(bool show) override { showWarnings = show; }
    void SetRefreshPriority(int priority) override { refreshPriority = priority; }
    ISkinUISink& GetSkinUI() override { return m_ui; }
    GUI::IWidget* GetWidget() override { return nullptr; }
    Core::C2DSize GetSize() const override { return Core::C2DSize(300, 200); }
    void SetBackgroundDrawer(Graphics::I2DGraphics* drawer) override { background.reset(drawer); }
    void SetOpacity(float value) override
    {
        opacity = value;
        ++opacityCalls;
    }
    float GetOpacity() const override { return opacity; }
    bool IsLoaded() const override { return loaded; }
    Core::IEventProvider& GetLoadedEventProvider() override { return loadedEvent; }

    std::string skinName;
    std::string skinAuthor;
    std::string engineVersion;
    bool showInfo = true;
    bool showWarnings = false;
    int refreshPriority = -1;
    float opacity = 1.0f;
    int opacityCalls = 0;
    bool loaded = false;
    Core::CEventProvider loadedEvent;
    std::unique_ptr<Graphics::I2DGraphics> background;

private:
    ISkinUISink& m_ui;
};

// The folder of this test process for the skin files it writes, made on first use.
inline const CTempFolder& SkinFiles()
{
    static const CTempFolder folder("skinfactory");
    return folder;
}

// The path of that folder.
inline const std::string& SkinFolder()
{
    return SkinFiles().Path();
}

// Writes text as a file of the skin folder and answers its path.
inline std::string WriteSkinFile(const std::string& name, const std::string& text)
{
    return SkinFiles().Write(name, text);
}

// Writes a width x height picture in the skin folder through cairo's PNG writer and answers its path: of one
// colour (of red red), or of noise, which no compression shrinks.
inline std::string WritePicture(const std::string& name, int width, int height, double red = 0.2, bool noise = false)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, red, 0.4, 0.6);
    cairo_paint(context);
    cairo_destroy(context);
    if (noise) {
        cairo_surface_flush(surface);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const size_t bytes = size_t(cairo_image_surface_get_stride(surface)) * size_t(height);
        uint32_t seed = 1;
        for (size_t i = 0; i < bytes; ++i) {
            seed = seed * 1664525u + 1013904223u;
            pixels[i] = static_cast<unsigned char>(seed >> 24);
        }
        cairo_surface_mark_dirty(surface);
    }
    const std::string path = SkinFolder() + "/" + name;
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// Writes a picture file of the skin folder of bytes bytes: a PNG signature and a header telling side x side pixels
// (none when side is 0), then zeros (the decoder refuses it at its first chunk, after the load was charged for it);
// answers its path.
inline std::string WriteLoadBudgetPicture(const std::string& name, long long bytes, uint32_t side)
{
    const std::string path = SkinFolder() + "/" + name;
    std::string head = "\x89PNG\r\n\x1a\n";
    if (side) {
        head += std::string("\0\0\0\x0dIHDR", 8);
        for (int i = 0; i < 2; ++i)
            head += {char(side >> 24), char(side >> 16), char(side >> 8), char(side)};
    }
    std::ofstream(path, std::ios::binary) << head;
    EXPECT_EQ(0, truncate(path.c_str(), static_cast<off_t>(bytes)));
    return path;
}

// One skin window's worth of parser, model, skin data and factory.
struct SSkin
{
    SSkin()
        : model(&timer, nullptr, &log)
        , ui(model)
        , window(ui)
        , parser(&log)
        , factory(new CSkinUIFactory(&log, &parser, &window, GUI::CResourcesManager::GetInstance()))
    {
    }
    ~SSkin()
    {
        factory.reset();
        ui.Clear();
    }

    // Parses a "SKIN" document as the skin window does, then resets the factory.
    bool Load(const std::string& document, const std::string& name = "skin.xml")
    {
        path = WriteSkinFile(name, document);
        const bool ok = factory->Parse(path.c_str());
        depthAfterParse = factory->GetHandler().GetStackDepth();
        factory->ResetState();
        return ok;
    }
    // Parses "<SKIN attributes>body</SKIN>".
    bool LoadBody(const std::string& body, const std::string& attributes = "")
    {
        return Load("<SKIN " + attributes + ">" + body + "</SKIN>");
    }

    // The texts of the messages of one severity, in order.
    std::vector<std::string> Messages(int severity) const { return Testing::Messages(log, severity); }
    bool HasMessage(int severity, const std::string& text) const
    {
        for (const std::string& message : Messages(severity)) {
            if (message == text)
                return true;
        }
        return false;
    }

    // The first recorded light widget of type W.
    template <class W>
    W* Find(int index = 0) const
    {
        for (GUI::ILightWidget* widget : ui.GetLightWidgets()) {
            if (W* found = dynamic_cast<W*>(widget)) {
                if (index-- == 0)
                    return found;
            }
        }
        return nullptr;
    }

    // The first recorded native widget of type W.
    template <class W>
    W* FindWidget(int index = 0) const
    {
        for (const auto& widget : ui.GetWidgets()) {
            if (W* found = dynamic_cast<W*>(widget.get())) {
                if (index-- == 0)
                    return found;
            }
        }
        return nullptr;
    }

    // A model parameter by id, or null.
    ParamObject* Param(const char* id) { return LookupModelObject<ParamObject>(model.GetObjects(), id, false); }

    CoreUtilities::CMemMessageLog log;
    CIdleTimer timer;
    CSkinModel model;
    CSkinUIRecord ui;
    CFakeSkinWindow window;
    CSkinParser parser;
    std::unique_ptr<CSkinUIFactory> factory;
    std::string path;
    size_t depthAfterParse = 0;
};

// A skin body that refers to the property name through a parameter text,
// so that the first pass declares it.
inline std::string Refer(const std::string& name)
{
    return "<PARAM_TEXT param_id=\"" + name + "\"/>";
}

// Names value-parameterised cases after their "name" field.
struct SCaseName
{
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const
    {
        return info.param.name;
    }
};

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
