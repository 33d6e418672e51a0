#pragma once
// The plug-in's top-level definition: product information, identifier,
// filter and editor factories and the process-creation callback. Built once
// per deliverable with ZANDOR_CHORUS_STEREO set to 1 (stereo) or 0 (mono).
#include "framework/audio/IFilter.h"
#include "framework/audio/IPluginGUI.h"
#include "framework/audio/IProcessInfo.h"
#include "framework/datamodel/IConstProductInfo.h"

#include <cstdint>

class CProcess;

// The product information, built when the bundle loads.
const Morvik::DataModel::Objects::IConstProductInfo* GetPluginProductInfo();
// The plug-in identifier: '1s63' stereo, '1148' mono.
uint32_t GetPluginID();
// A new filter (the caller owns it): two choruses through the stereo adaptor, or one chorus.
Morvik::Audio::DSP::IFilter* CreatePluginFilter();
// A new editor (the caller owns it); none until the editor is built.
Morvik::Audio::Plugin::IPluginGUI* CreatePluginGUI();
// 20 output refreshes per second.
double GetPluginOutputRefreshRate();
// No extra mono type.
bool OffersMonoType();
// The filter's channel layout, computed once.
const Morvik::Audio::DSP::IProcessInfo* GetStaticProcessInfo();
// A new instance for a host insert.
CProcess* CreateEffectProcessCallback();
// The effect process over an initialised filter.
CProcess* CreateRTASEffectProcess(Morvik::Audio::DSP::IFilter* filter,
    const Morvik::Audio::DSP::IFilter::Values* settings, double outputRefreshRate,
    Morvik::Audio::Plugin::IPluginGUI* editor, const Morvik::DataModel::Objects::IConstProductInfo* productInfo);
