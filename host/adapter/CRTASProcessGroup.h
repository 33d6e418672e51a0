#pragma once
// The plug-in's process group: its identity (manufacturer, product names,
// plug-in id, version) and the RTAS effect type whose stem formats follow
// the filter's channel counts.
#include "framework/audio/CProcessInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/core/CCharString.h"
#include "host/adapter/CEffectGroupMIDI.h"
#include "host/adapter/CEffectType.h"

namespace MorvikExt {
namespace RTASPlugin {

// Makes one instance for a host insert.
typedef CProcess* (*ProcessCreationCallback)();

class CRTASProcessGroup : public CEffectGroupMIDI
{
public:
    // The manufacturer "Zandor\nZND" / 'zndr', the product names and the version.
    CRTASProcessGroup(uint32_t pluginID, ProcessCreationCallback callback,
        const Morvik::DataModel::Objects::IConstProductInfo* productInfo,
        const Morvik::Audio::DSP::IProcessInfo* processInfo, int32_t version);
    ~CRTASProcessGroup() override;

    // One RTAS type with the filter's stem formats (and a mono one when offered).
    void CreateEffectTypes() override;
    // The library's group initialisation.
    int32_t Initialize() override;

    void SetOffersMonoType(bool offers) { m_offersMonoType = offers; }
    // Names, support keys and callback of a new type; a null type is ignored.
    void ConfigureEffectType(CEffectType* type);
    // The three newline-separated name variants (31, 16 and 8 characters at most).
    static Morvik::Core::CCharString BuildPlugInNames(const Morvik::DataModel::Objects::IConstProductInfo& info);
    // "Zandor's" becomes "ZD", "RTAS" goes, then the name is shortened.
    static Morvik::Core::CCharString MakeShortName(const Morvik::Core::CCharString& name, int maximum);
    // The host's stem-format code of a channel count; -1 for none.
    static int32_t StemFormatOfCount(unsigned count);

private:
    ProcessCreationCallback m_callback;
    uint32_t m_pluginID;
    Morvik::DataModel::Objects::CProductInfo m_productInfo;
    Morvik::Audio::DSP::CProcessInfo m_processInfo;
    bool m_offersMonoType;
};

// The group as the library keeps it.
CProcessGroup* NewRTASProcessGroup(uint32_t pluginID, ProcessCreationCallback callback,
    const Morvik::DataModel::Objects::IConstProductInfo* productInfo,
    const Morvik::Audio::DSP::IProcessInfo* processInfo, int32_t version, bool offersMonoType);

} // namespace RTASPlugin
} // namespace MorvikExt
