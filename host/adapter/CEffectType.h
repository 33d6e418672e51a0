#pragma once
// One plug-in type of the effect layer: its names, ids, stem formats and
// channel counts, the support keys it answers, the product check of every
// chunk and the factory that makes its instances.
#include <set>
#include <string>

#include "host/library/CDSPProcessType.h"
#include "platform/hostsdk/FicPlugIn.h"

class CEffectType;
class CProcess;

// Makes one instance of a type.
typedef CProcess* (*EffectProcessFactory)(CEffectType* type);

class CEffectType : public CDSPProcessType
{
public:
    // The type family of every effect type: 'grID'.
    static constexpr uint32_t kTypeFamily = FicFourCC("grID");

    // Support key 7 declared, key-32 answer 1, no stem formats yet.
    CEffectType(uint32_t typeID, uint32_t productID, uint8_t processingKind, int32_t key21Answer);
    ~CEffectType() override;

    // Writes the type id; 0.
    int32_t GetTypeID(uint32_t* id) override;
    // The type family's code, under which the type's table resources are named (both faces); 0.
    int32_t GetTableResourceID(uint32_t* id) override;
    // Selector 5: the first name variant that fits, as a Pascal string.
    int32_t GetTypeName(int32_t length, char* name) override;
    // The channel counts of the stem formats (the index is not used).
    int32_t GetInputCount(int32_t index, int16_t* count) override;
    int32_t GetOutputCount(int32_t index, int16_t* count) override;
    // Input, output and extra stem format.
    int32_t GetPlugInSpecRecord(int32_t index, SFicPlugInStemFormats* formats) override;
    // Product, type and chunk ids and an empty text field into the header, then the instance.
    int32_t GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // -7157 for another product's chunk.
    int32_t SetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk(int32_t index, SFicPlugInChunk* chunk, uint8_t* equal) override;
    // Selector 15: the effect instance's HandleEvent; -7126 without an effect instance.
    int32_t GetTypeAnswerZero(int32_t index, EventRecord* event) override;
    // The support answer of a key (see GetSupport).
    int32_t GetTypeSupport(int32_t key, int32_t* out) override;
    // Calls the stored factory.
    CDSPProcess* CreateProcessObject() override;

    // Declares a support key.
    virtual void AddSupportKey(int32_t key);
    // Key 21 and 32 their answers; key 5 the side-chain port when declared; else 1 when declared.
    virtual int32_t GetSupport(int32_t key, int32_t* answer);

    // Newline-separated name variants, longest first.
    void SetName(const char* names);
    // Declares key 29, stores the formats and the channel counts of the formats that are not -1.
    void SetStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t extra);
    // The instance factory.
    void SetCallback(EffectProcessFactory factory);
    // The answer to key 32.
    void SetKey32Answer(int32_t answer);
    // The product id.
    uint32_t GetProductID() const { return m_productID; }
    // Always 'grID'.
    uint32_t GetTypeFamily() const { return m_typeFamily; }
    // The stored channel counts.
    int32_t GetInputChannels() const { return m_inputChannels; }
    int32_t GetOutputChannels() const { return m_outputChannels; }

private:
    std::set<int32_t> m_supportKeys;
    std::string m_name;
    uint32_t m_productID;
    uint32_t m_typeFamily;
    int32_t m_key21Answer;
    int32_t m_inputChannels;
    int32_t m_outputChannels;
    int32_t m_inputFormat;
    int32_t m_outputFormat;
    int32_t m_stemExtra;
    EffectProcessFactory m_factory;
    int32_t m_key32Answer;
};
