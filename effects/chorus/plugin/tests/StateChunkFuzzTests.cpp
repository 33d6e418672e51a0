// The plug-in's own state chunk against hostile session data: crafted chunks
// that once killed or stalled the host, and a fixed-seed fuzz of mutations of
// a real chunk and of a small XML grammar. No signal, no abort, no hang.
#include "effects/chorus/plugin/tests/PluginTestFixture.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using MorvikExt::RTASPlugin::CRTASEffectProcess;

namespace {

const size_t kHeaderBytes = sizeof(SFicPlugInChunk);

class StateChunkFuzz : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        m_process = NewInstance();
        m_index = indices.back();
        m_real = GetChunk(m_index, CRTASEffectProcess::kStateChunkID);
        m_realText.assign(reinterpret_cast<const char*>(m_real.data() + kHeaderBytes));
    }

    // The real chunk's header with bytes as its data (no NUL added).
    std::vector<unsigned char> WithData(const std::string& bytes) const
    {
        std::vector<unsigned char> chunk(m_real.begin(), m_real.begin() + long(kHeaderBytes));
        chunk.insert(chunk.end(), bytes.begin(), bytes.end());
        reinterpret_cast<SFicPlugInChunk*>(chunk.data())->fSize = int32_t(chunk.size());
        return chunk;
    }

    // The instance takes the chunk without failing and keeps sane values.
    void ExpectSurvives(const std::string& bytes, const std::string& what)
    {
        std::vector<unsigned char> chunk = WithData(bytes);
        ASSERT_EQ(0,
            group->SetChunk(
                0, m_index, CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(chunk.data())))
            << what;
        for (int i = 0; i < m_process->GetInputAdapters().GetCount(); ++i)
            ASSERT_TRUE(std::isfinite(m_process->GetInputAdapters().GetAt(i).GetValue())) << what;
    }

    CRTASEffectProcess* m_process = nullptr;
    int32_t m_index = 0;
    std::vector<unsigned char> m_real;
    std::string m_realText;
};

std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Chunks that crashed or stalled the host before: a quoted ">" hiding a
// nesting the stream reader recursed into, an end tag that reached one of the
// XML library's asserts, and an element with a hundred thousand attributes.
std::vector<std::string> CrashingChunks()
{
    std::string attributes = "<Preset";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    attributes += "/>";
    return {"<Preset a='>" + Repeated("<b>", 38000), "<a></<![CDATA[", attributes,
        "<?xml version=\"1.0\" ?>" + Repeated("<a>", 100000)};
}

TEST_F(StateChunkFuzz, ChunksThatOnceKilledOrStalledTheHostAreRefusedAtOnce)
{
    const std::vector<float> before = [this] {
        std::vector<float> values;
        for (int i = 0; i < m_process->GetInputAdapters().GetCount(); ++i)
            values.push_back(m_process->GetInputAdapters().GetAt(i).GetValue());
        return values;
    }();
    for (const std::string& text : CrashingChunks()) {
        ExpectSurvives(text, text.substr(0, 40));
        ExpectSurvives(text + '\0', text.substr(0, 40));
    }
    for (int i = 0; i < m_process->GetInputAdapters().GetCount(); ++i)
        EXPECT_EQ(before[size_t(i)], m_process->GetInputAdapters().GetAt(i).GetValue()) << "refused, so unchanged";
}

// The round trip does not depend on the XML library's process-wide
// white-space setting, and the plug-in leaves that setting as it found it.
TEST_F(StateChunkFuzz, ProgramNameWithRunsOfSpacesSurvivesEitherWhiteSpaceSetting)
{
    const bool found = TiXmlBase::IsWhiteSpaceCondensed();
    for (bool condense : {true, false}) {
        TiXmlBase::SetCondenseWhiteSpace(condense);
        m_process->GetCore().SetProgramName("  My   Chorus  ");
        std::vector<unsigned char> state = GetChunk(m_index, CRTASEffectProcess::kStateChunkID);
        CRTASEffectProcess* other = NewInstance();
        ASSERT_EQ(0,
            group->SetChunk(0, indices.back(), CRTASEffectProcess::kStateChunkID,
                reinterpret_cast<SFicPlugInChunk*>(state.data())));
        EXPECT_STREQ("  My   Chorus  ", other->GetCore().GetProgramName()) << condense;
        EXPECT_EQ(condense, TiXmlBase::IsWhiteSpaceCondensed());
    }
    TiXmlBase::SetCondenseWhiteSpace(found);
}

// Pieces that the mutations put in: markup, quotes, entities, UTF-8 lead
// bytes, a byte-order mark, NUL.
const char* const kPieces[] = {"<", ">", "</", "/>", "<![CDATA[", "]]>", "<!--", "-->", "'", "\"", "&#x", "&#", ";",
    "&amp;", "<?xml ", "?>", "<!DOCTYPE ", "\xF0", "\xE2\x82", "\xC3", "\xEF\xBB\xBF", " a='1'", "=", "<Preset>",
    "</Preset>", "<param0>", "</param0>", "<b>", "</b>", "\t", "  "};

std::string Mutated(std::string text, std::mt19937& random)
{
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 6) {
        case 0:
            if (at < text.size())
                text[at] = char(random());
            break;
        case 1: text.erase(at, 1 + random() % 40); break;
        case 2: text.insert(at, kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))]); break;
        case 3: {
            // A stretch repeated: deeper nesting, more attributes.
            const size_t length = 1 + random() % 30;
            const std::string stretch = text.substr(at, length);
            text.insert(at, Repeated(stretch, 1 + int(random() % 300)));
            break;
        }
        case 4: text.resize(at); break;
        default: text.insert(at, 1, char('\0')); break;
        }
    }
    return text;
}

// A small grammar of the state's own shape: elements with the state's names,
// attributes, text, comments and CDATA, some of it deliberately off.
class CGrammar
{
public:
    explicit CGrammar(std::mt19937& random) : m_random(random) { }

    std::string Document()
    {
        std::string text = Pick(3) == 0 ? "" : "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
        return text + Element(0);
    }

private:
    unsigned Pick(unsigned n) { return unsigned(m_random() % n); }

    std::string Name()
    {
        static const char* const names[]
            = {"Preset", "version", "progName", "paramCount", "param0", "param4", "bypass", "GUI", "skinFile", "a"};
        return names[Pick(sizeof(names) / sizeof(names[0]))];
    }

    std::string Text()
    {
        static const char* const texts[] = {"1", "-0.5", "1e39", "nan", "  spaced  out  ", "&lt;&#x41;&#65;", "",
            "\xC3\xA9", "99999999999999999999", "&bogus;"};
        return texts[Pick(sizeof(texts) / sizeof(texts[0]))];
    }

    std::string Element(int depth)
    {
        const std::string name = Name();
        std::string text = "<" + name;
        for (unsigned i = Pick(4); i > 0; --i)
            text += " " + Name() + (Pick(2) ? "=\"" : "='") + Text() + (Pick(2) ? "\"" : "'");
        if (Pick(6) == 0)
            return text + "/>";
        text += ">";
        for (unsigned i = Pick(depth < 6 ? 5 : 1); i > 0; --i) {
            switch (Pick(5)) {
            case 0: text += "<!--" + Text() + "-->"; break;
            case 1: text += "<![CDATA[" + Text() + "]]>"; break;
            case 2: text += Text(); break;
            default: text += Element(depth + 1); break;
            }
        }
        return text + (Pick(20) == 0 ? "</" + Name() + ">" : "</" + name + ">");
    }

    std::mt19937& m_random;
};

TEST_F(StateChunkFuzz, MutationsOfARealChunkAndOfAGrammarNeverCrashNorHang)
{
    std::vector<std::string> seeds = CrashingChunks();
    seeds.push_back(m_realText);
    std::mt19937 random(20261212u);
    CGrammar grammar(random);
    for (int round = 0; round < 6000; ++round) {
        std::string text;
        switch (round % 3) {
        case 0: text = Mutated(m_realText, random); break;
        case 1: text = grammar.Document(); break;
        default: text = Mutated(round % 2 ? grammar.Document() : seeds[random() % seeds.size()], random); break;
        }
        ExpectSurvives(text, "round " + std::to_string(round));
        if (HasFatalFailure())
            return;
    }
    // The real chunk still loads afterwards.
    ExpectSurvives(m_realText, "real");
}

} // namespace
