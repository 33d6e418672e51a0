#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"

#include "Source/Common/Morvik/SkinEngine/Core/CBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CConstantFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFormulaCache.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFormulaTree.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunctionFormulaBuilder.h"
#include "framework/foundation/core/Limits.h"

#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// Every token the grammar makes, as generated and as fixed: the builders switch on the numbers of the tree's
// tokens, and the lexer's own tokens and the literals keep theirs so that those stay where they are.
constexpr struct
{
    int generated;
    int fixed;
} kTokenNumbers[] = {
    {PARAM, kFormulaParam}, {NEGATE, kFormulaNegate}, {STRING, kFormulaString}, {OR, kFormulaOr}, {AND, kFormulaAnd},
    {EQUALS, kFormulaEquals}, {NOTEQUALS, kFormulaNotEquals}, {LTH, kFormulaLth}, {LTEQ, kFormulaLtEq},
    {GT, kFormulaGt}, {GTEQ, kFormulaGtEq}, {PLUS, kFormulaPlus}, {MINUS, kFormulaMinus}, {MULT, kFormulaMult},
    {DIV, kFormulaDiv}, {MOD, kFormulaMod}, {POW, kFormulaPow}, {NOT, kFormulaNot}, {INTEGER, kFormulaInteger},
    {FLOAT, kFormulaFloat}, {DATETIME, kFormulaDateTime}, {BOOLEAN, kFormulaBoolean}, {IDENT, kFormulaIdent},
    {EscapeSequence, 27}, {UnicodeEscape, 28}, {HexDigit, 29}, {WS, 30},
    // The literals are named by their numbers: a moved one is not declared.
    {T__31, 31}, // "("
    {T__32, 32}, // ")"
    {T__33, 33}, // ","
};

constexpr bool TokensNumberedAsFixed()
{
    int next = kFormulaParam;
    for (const auto& token : kTokenNumbers) {
        if (token.generated != token.fixed || token.fixed != next++)
            return false;
    }
    return true;
}

static_assert(sizeof(kTokenNumbers) / sizeof(kTokenNumbers[0]) == 30 && TokensNumberedAsFixed(),
    "the formula grammar numbers its tokens as the builders expect");

namespace {

const size_t kMaxFormulaLength = Limits::kFormulaCharacters;
const int kMaxParenthesisDepth = Limits::kFormulaParenthesisDepth;
// Token buffer size hint of the recogniser objects.
const ANTLR3_UINT32 kSizeHint = 1025;

// Why the last compile on this thread failed ("" after a success).
thread_local std::string t_formulaError;
// Whether the lexer gave up inside a token (a single "|", "5."): skipping
// the rest would change the formula's value, so the compile fails.
thread_local bool t_tokenBroken = false;

// Takes the recogniser's report of an error in place of its own print on
// stderr: the first one of a formula tells what the skin writer needs.
void CollectRecognitionError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8* tokenNames)
{
    const pANTLR3_EXCEPTION exception = recognizer->state ? recognizer->state->exception : nullptr;
    std::string what = "a syntax error";
    int position = -1;
    if (recognizer->type == ANTLR3_TYPE_LEXER) {
        // A character that starts no token is skipped ("2 + ?3" is 2 + 3).
        if (exception && exception->type == ANTLR3_NO_VIABLE_ALT_EXCEPTION)
            return;
        t_tokenBroken = true;
        what = "an incomplete token (a single '|' or '&', or a '.' without digits after it)";
        position = exception ? exception->charPositionInLine : -1;
    } else if (exception && exception->type == ANTLR3_MISSING_TOKEN_EXCEPTION && tokenNames
        && exception->expecting != ANTLR3_TOKEN_EOF) {
        what = std::string("a missing ") + reinterpret_cast<const char*>(tokenNames[exception->expecting]);
    } else if (exception) {
        const auto* token = static_cast<pANTLR3_COMMON_TOKEN>(exception->token);
        if (!token || token->type == ANTLR3_TOKEN_EOF) {
            what = "an unexpected end";
        } else {
            const pANTLR3_STRING text = token->getText(const_cast<pANTLR3_COMMON_TOKEN>(token));
            what = std::string("an unexpected '")
                + (text && text->chars ? reinterpret_cast<const char*>(text->chars) : "") + "'";
        }
    }
    if (!t_formulaError.empty())
        return;
    if (position >= 0)
        what += " at character " + std::to_string(position + 1);
    t_formulaError = what;
}

// True when the text is short and flat enough for the recogniser.
bool IsWithinLimits(const char* text)
{
    int depth = 0;
    size_t length = 0;
    for (const char* p = text; *p; ++p, ++length) {
        if (length >= kMaxFormulaLength)
            return false;
        if (*p == '(' && ++depth > kMaxParenthesisDepth)
            return false;
        if (*p == ')' && depth > 0)
            --depth;
    }
    return true;
}

// The recogniser of formulas, released in the order parser, token stream,
// lexer, input. Making one costs about a megabyte of pools, which the
// allocator hands back to the system when they go: made for each formula,
// that was milliseconds a formula. So each thread keeps one and resets it
// for the next formula, its trees given back to its pools. What its pools
// still hold (the tokens of trees) goes when it is made anew, once it has
// read kReuseCost (see Acquire).
class CRecogniser
{
public:
    CRecogniser()
    {
        static char empty[] = "";
        m_input = antlr3StringStreamNew(
            reinterpret_cast<pANTLR3_UINT8>(empty), ANTLR3_ENC_8BIT, 0, reinterpret_cast<pANTLR3_UINT8>(empty));
        if (!m_input)
            return;
        m_lexer = FormulaLexerNew(m_input);
        if (!m_lexer)
            return;
        m_lexer->pLexer->rec->displayRecognitionError = CollectRecognitionError;
        m_tokens = antlr3CommonTokenStreamSourceNew(kSizeHint, TOKENSOURCE(m_lexer));
        if (!m_tokens)
            return;
        m_parser = FormulaParserNew(m_tokens);
        if (m_parser)
            m_parser->pParser->rec->displayRecognitionError = CollectRecognitionError;
    }
    ~CRecogniser()
    {
        // The library frees a token factory's pools up to the one in use only: the pools a longer formula
        // added before the factory was reset for a shorter one were lost with every recogniser.
        if (m_lexer) {
            pANTLR3_TOKEN_FACTORY factory = m_lexer->pLexer->rec->state->tokFactory;
            if (factory && factory->thisPool < factory->maxPool) {
                factory->thisPool = factory->maxPool;
                factory->nextToken = 0;
            }
        }
        if (m_parser)
            m_parser->free(m_parser);
        if (m_tokens)
            m_tokens->free(m_tokens);
        if (m_lexer)
            m_lexer->free(m_lexer);
        if (m_input)
            m_input->close(m_input);
    }
    CRecogniser(const CRecogniser&) = delete;
    CRecogniser& operator=(const CRecogniser&) = delete;

    // The recogniser of this thread, ready for a formula of length
    // characters (null when none could be made).
    static CRecogniser* Acquire(size_t length)
    {
        thread_local std::unique_ptr<CRecogniser> t_recogniser;
        const size_t cost = length + kOverheadCost;
        if (t_recogniser && (t_recogniser->m_spoilt || t_recogniser->m_read + cost > kReuseCost))
            t_recogniser.reset();
        if (!t_recogniser)
            t_recogniser = std::make_unique<CRecogniser>();
        if (!t_recogniser->m_parser) {
            t_recogniser.reset();
            return nullptr;
        }
        t_recogniser->m_read += cost;
        return t_recogniser.get();
    }

    // The tree of the formula text, or null when it has a syntax error or a
    // broken token. Valid until the next Parse on this thread.
    pANTLR3_BASE_TREE Parse(const char* text, size_t length)
    {
        m_input->reuse(m_input, reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)),
            static_cast<ANTLR3_UINT32>(length), reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>("formula")));
        m_lexer->reset(m_lexer);
        m_lexer->pLexer->setCharStream(m_lexer->pLexer, m_input);
        m_tokens->reset(m_tokens);
        m_parser->reset(m_parser);
        FormulaParser_formulaExpression_return result = m_parser->formulaExpression(m_parser);
        // A recogniser that met an error may keep some of it: the next formula gets a new one.
        m_spoilt = m_parser->pParser->rec->state->errorCount != 0 || t_tokenBroken;
        return m_spoilt ? nullptr : result.tree;
    }

    // Gives the nodes of tree (from Parse) back to the pools for the next
    // formula.
    void Recycle(pANTLR3_BASE_TREE tree)
    {
        std::vector<pANTLR3_BASE_TREE> nodes;
        if (tree)
            nodes.push_back(tree);
        // Children first: a node's reuse clears its list of them.
        for (size_t next = 0; next < nodes.size(); ++next) {
            const ANTLR3_UINT32 count = nodes[next]->getChildCount(nodes[next]);
            for (ANTLR3_UINT32 i = 0; i < count; ++i)
                nodes.push_back(static_cast<pANTLR3_BASE_TREE>(nodes[next]->getChild(nodes[next], i)));
        }
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            (*node)->reuse(*node);
    }

private:
    // What a recogniser reads before it is made anew, as characters: its
    // pools hold a few megabytes of tokens by then.
    static const size_t kReuseCost = 65536;
    // What a formula counts for whatever its length.
    static const size_t kOverheadCost = 16;

    pANTLR3_INPUT_STREAM m_input = nullptr;
    pFormulaLexer m_lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_tokens = nullptr;
    pFormulaParser m_parser = nullptr;
    size_t m_read = 0;
    bool m_spoilt = false;
};

// The tree of text, or null (t_formulaError telling why).
std::unique_ptr<CFormulaTree> Parse(const char* text)
{
    t_formulaError.clear();
    t_tokenBroken = false;
    if (!text) {
        t_formulaError = "no text";
        return nullptr;
    }
    if (!IsWithinLimits(text)) {
        t_formulaError = "more than " + std::to_string(kMaxFormulaLength) + " characters or "
            + std::to_string(kMaxParenthesisDepth) + " nested parentheses";
        return nullptr;
    }
    try {
        CRecogniser* recogniser = CRecogniser::Acquire(std::strlen(text));
        if (!recogniser) {
            t_formulaError = "no memory left";
            return nullptr;
        }
        pANTLR3_BASE_TREE root = recogniser->Parse(text, std::strlen(text));
        std::unique_ptr<CFormulaTree> tree;
        try {
            if (root)
                tree = std::make_unique<CFormulaTree>(root);
        } catch (...) {
            recogniser->Recycle(root);
            throw;
        }
        recogniser->Recycle(root);
        if (!tree && t_formulaError.empty())
            t_formulaError = "a syntax error";
        return tree;
    } catch (...) {
        t_formulaError = "no memory left";
        return nullptr;
    }
}

// Builds tree with builder; null (t_formulaError telling why) on failure.
template <class I, class B>
I* Build(const CFormulaTree& tree, B& builder)
{
    t_formulaError.clear();
    try {
        I* built = builder.Build(tree.GetRoot());
        if (!built) {
            if (builder.WasTooDeep())
                t_formulaError = "operations nested more than " + std::to_string(Limits::kFormulaTreeDepth) + " deep";
            else if (builder.WasTooLarge())
                t_formulaError = "a number a float cannot hold";
            else
                t_formulaError = "an unknown name, or a call with the wrong number of arguments";
        }
        return built;
    } catch (...) {
        t_formulaError = "no memory left";
        return nullptr;
    }
}

// Parses text and builds it with builder; null on any failure.
template <class I, class B>
I* Compile(const char* text, B& builder)
{
    const std::unique_ptr<CFormulaTree> tree = Parse(text);
    return tree ? Build<I>(*tree, builder) : nullptr;
}

// A parametrized formula's kind and variables, with which its text names one compile.
struct SParametrizedForm
{
    int variables;
    const char* first;
    const char* second;

    // The cache key of text in this form.
    std::string KeyOf(const char* text) const
    {
        std::string key(1, static_cast<char>('0' + variables));
        for (const char* name : {first, second}) {
            // A null name and an empty one mean different things to the builders.
            key += name ? '+' : '-';
            key += name ? name : "";
            key += '\0';
        }
        return key += text;
    }
};

// Names the variables of builder by form.
void Configure(TParametrizedFunctionFormulaBuilder<Math::IConstant>&, const SParametrizedForm&)
{
}

void Configure(CParametrizedFunctionFormulaBuilder& builder, const SParametrizedForm& form)
{
    builder.SetVariableName(form.first);
}

void Configure(CParametrizedBinaryFunctionFormulaBuilder& builder, const SParametrizedForm& form)
{
    builder.SetVariableNames(form.first, form.second);
}

// Builds tree into a new parametrized function; null on failure.
template <class I, class B>
Math::TIParametrizedFunction<I>* BuildParametrized(const CFormulaTree& tree, const SParametrizedForm& form)
{
    auto target = std::make_unique<Math::TParametrizedFunction<I>>();
    B builder(target.get());
    Configure(builder, form);
    I* function = Build<I>(tree, builder);
    if (!function)
        return nullptr;
    target->SetFunction(function);
    return target.release();
}

// The ids function refers to: parameters, curves, then surfaces.
template <class I>
std::vector<std::string> ListIds(Math::TIParametrizedFunction<I>& function)
{
    using Iterator = Containers::TIConstValueIterator<const char*>;
    std::vector<std::string> ids;
    std::unique_ptr<Iterator> lists[] = {std::unique_ptr<Iterator>(function.CreateParamNamesIterator()),
        std::unique_ptr<Iterator>(function.CreateCurveNamesIterator()),
        std::unique_ptr<Iterator>(function.CreateSurfaceNamesIterator())};
    for (auto& names : lists) {
        for (names ? names->First() : void(); names && !names->IsAtEnd(); names->Next())
            ids.emplace_back(names->Get());
    }
    return ids;
}

// The entry of text in form: the kept one, else one compiled now and kept when it fits (see
// CFormulaCache::Keep); null for a null text. Either way t_formulaError tells why an entry without a tree
// failed. A new entry's function goes to built when asked for, so that it is not built twice.
template <class I, class B>
std::shared_ptr<const CFormulaCache::SEntry> Remember(CFormulaCache& cache, const char* text,
    const SParametrizedForm& form, std::unique_ptr<Math::TIParametrizedFunction<I>>* built)
{
    if (!text) {
        Parse(text); // tells why
        return nullptr;
    }
    std::string key = form.KeyOf(text);
    if (std::shared_ptr<const CFormulaCache::SEntry> entry = cache.Find(key)) {
        t_formulaError = entry->error;
        return entry;
    }
    CFormulaCache::SEntry entry;
    std::unique_ptr<CFormulaTree> tree = Parse(text);
    std::unique_ptr<Math::TIParametrizedFunction<I>> function(tree ? BuildParametrized<I, B>(*tree, form) : nullptr);
    if (function) {
        entry.ids = ListIds(*function);
        entry.tree = std::move(tree);
    } else {
        entry.error = t_formulaError;
    }
    if (built)
        *built = std::move(function);
    return cache.Keep(std::move(key), std::move(entry));
}

// Compiles a parametrized formula into a new target; null (target deleted) on failure. With a cache,
// a text it holds is built from its tree, and a new one is kept.
template <class I, class B>
Math::TIParametrizedFunction<I>* CompileParametrized(
    const char* text, CFormulaCache* cache, const SParametrizedForm& form)
{
    if (!cache) {
        const std::unique_ptr<CFormulaTree> tree = Parse(text);
        return tree ? BuildParametrized<I, B>(*tree, form) : nullptr;
    }
    std::unique_ptr<Math::TIParametrizedFunction<I>> built;
    const std::shared_ptr<const CFormulaCache::SEntry> entry = Remember<I, B>(*cache, text, form, &built);
    if (built || !entry || !entry->tree)
        return built.release();
    return BuildParametrized<I, B>(*entry->tree, form);
}

// The ids a parametrized formula refers to, through cache; null (t_formulaError telling why) when it
// does not compile.
template <class I, class B>
FormulaIds ListParametrizedIds(const char* text, CFormulaCache& cache, const SParametrizedForm& form)
{
    std::shared_ptr<const CFormulaCache::SEntry> entry = Remember<I, B>(cache, text, form, nullptr);
    if (!entry || !entry->tree)
        return nullptr;
    const std::vector<std::string>* ids = &entry->ids;
    return FormulaIds(std::move(entry), ids);
}

} // namespace

const char* GetFormulaError()
{
    return t_formulaError.c_str();
}

void LogFormulaError(Core::IMessageLog* log, const char* reason)
{
    if (!reason)
        reason = GetFormulaError();
    if (!log || !*reason)
        return;
    const std::string text = std::string("Formula error: ") + reason + ".";
    log->AddMessage(Core::IMessageLog::kWarning, text.c_str(), 0);
}

Math::IConstant* CompileConstantFormula(const char* text)
{
    CConstantFormulaBuilder builder;
    return Compile<Math::IConstant>(text, builder);
}

Math::IFunction* CompileFunctionFormula(const char* text, const char* variableName)
{
    CFunctionFormulaBuilder builder;
    builder.SetVariableName(variableName);
    return Compile<Math::IFunction>(text, builder);
}

using CConstantBuilder = TParametrizedFunctionFormulaBuilder<Math::IConstant>;

Math::TIParametrizedFunction<Math::IConstant>* CompileParametrizedConstantFormula(
    const char* text, CFormulaCache* cache)
{
    const SParametrizedForm form{0, nullptr, nullptr};
    return CompileParametrized<Math::IConstant, CConstantBuilder>(text, cache, form);
}

Math::TIParametrizedFunction<Math::IFunction>* CompileParametrizedFunctionFormula(
    const char* text, const char* variableName, CFormulaCache* cache)
{
    const SParametrizedForm form{1, variableName, nullptr};
    return CompileParametrized<Math::IFunction, CParametrizedFunctionFormulaBuilder>(text, cache, form);
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* CompileParametrizedBinaryFunctionFormula(
    const char* text, const char* firstVariableName, const char* secondVariableName, CFormulaCache* cache)
{
    const SParametrizedForm form{2, firstVariableName, secondVariableName};
    return CompileParametrized<Math::IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(text, cache, form);
}

FormulaIds ListParametrizedConstantFormulaIds(const char* text, CFormulaCache& cache)
{
    const SParametrizedForm form{0, nullptr, nullptr};
    return ListParametrizedIds<Math::IConstant, CConstantBuilder>(text, cache, form);
}

FormulaIds ListParametrizedFunctionFormulaIds(const char* text, const char* variableName, CFormulaCache& cache)
{
    const SParametrizedForm form{1, variableName, nullptr};
    return ListParametrizedIds<Math::IFunction, CParametrizedFunctionFormulaBuilder>(text, cache, form);
}

FormulaIds ListParametrizedBinaryFunctionFormulaIds(
    const char* text, const char* firstVariableName, const char* secondVariableName, CFormulaCache& cache)
{
    const SParametrizedForm form{2, firstVariableName, secondVariableName};
    return ListParametrizedIds<Math::IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(text, cache, form);
}

bool IsParametrizedFormulaKept(
    const char* text, const char* firstVariableName, const char* secondVariableName, const CFormulaCache& cache)
{
    const SParametrizedForm form{
        firstVariableName ? (secondVariableName ? 2 : 1) : 0, firstVariableName, secondVariableName};
    return text && cache.Find(form.KeyOf(text)) != nullptr;
}

} // namespace SkinEngine
} // namespace Morvik
