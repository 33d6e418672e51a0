#pragma once
// The effect layer's process group: the plug-in's identity (manufacturer,
// product names, version), its answers to the host's identity, support and
// plug-in-spec queries, and the manufacturer check of every chunk.
#include <string>

#include "host/library/CDSPProcessGroup.h"

class CEffectType;

class CEffectGroup : public CDSPProcessGroup
{
public:
    // No identity yet (ids and version 0).
    CEffectGroup();
    ~CEffectGroup() override;

    // The group's version.
    virtual int32_t GetVersion();
    // Selector 12: the first manufacturer-name variant that fits, as a Pascal string.
    int32_t GetName(int32_t maxLength, char* name) override;
    // Selector 6: the ids of the type at a 1-based position; -77 for a type that is not an effect type.
    int32_t GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID) override;
    // Selector 75: the group code 3.
    int32_t GroupAnswerZeroE() override;
    // Selector 66: version and manufacturer into the header, then the type.
    int32_t GetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Selector 67: -7157 for another manufacturer's chunk.
    int32_t SetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Selector 128: -7157 for another manufacturer's chunk.
    int32_t CompareChunk(uint32_t typeID, int32_t processIndex, SFicPlugInChunk* chunk, uint8_t* equal) override;
    // Selector 68: fills the plug-in spec record from the type it names, for the channel counts (-3: the type's own).
    int32_t GetPlugInSpec(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) override;
    // The first effect type of the kind, family and stem formats; -7055 when none.
    int32_t GetPlugInSpecForStems(SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs,
        int32_t inputFormat, int32_t outputFormat) override;
    // Selector 93: key 28 answers 2 for 'midi' without asking the type.
    int32_t GetTypeSupport(uint32_t typeID, int32_t key, int32_t* out) override;
    // The product name's first variant that fits (the library asks 16 characters at most).
    int32_t GetGroupName(char* name, int32_t length) override;
    // Calls CreateEffectTypes.
    void CreateProcessTypes() override;
    // Creates and adds the plug-in's types.
    virtual void CreateEffectTypes() = 0;

    // Sets the newline-separated manufacturer names and the manufacturer id.
    void SetManufacturer(const char* names, uint32_t manufacturerID);
    // Sets the newline-separated product names and the version.
    void SetProduct(const char* names, int32_t version);
    // Gives an RTAS type the selector-38 value's address, then appends it.
    void AddEffectType(CEffectType* type);
    // "Plug-Ins/<maker>/<product>/<version>" into dst (256 bytes): at most 255 characters and a NUL.
    void GetSettingsFolderPath(char* dst);
    // The manufacturer id.
    uint32_t GetManufacturerID() const { return m_manufacturerID; }
    // The newline-separated names.
    const std::string& GetManufacturerNames() const { return m_manufacturerNames; }
    const std::string& GetProductNames() const { return m_productNames; }

private:
    std::string m_manufacturerNames;
    uint32_t m_manufacturerID;
    std::string m_productNames;
    int32_t m_version;
    std::string m_settingsFolderPath;
};
