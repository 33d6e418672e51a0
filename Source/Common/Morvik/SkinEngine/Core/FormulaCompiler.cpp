#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"

#include "Source/Common/Morvik/SkinEngine/Core/CBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CConstantFormulaBuilder.h"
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
    FormulaNode Parse(const char* text, size_t length)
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
    void Recycle(FormulaNode tree)
    {
        std::vector<FormulaNode> nodes;
        if (tree)
            nodes.push_back(tree);
        // Children first: a node's reuse clears its list of them.
        for (size_t next = 0; next < nodes.size(); ++next) {
            const int count = GetFormulaNodeChildCount(nodes[next]);
            for (int i = 0; i < count; ++i)
                nodes.push_back(GetFormulaNodeChild(nodes[next], i));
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

// Parses text and builds it with builder; null on any failure.
template <class I, class B>
I* Compile(const char* text, B& builder)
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
        FormulaNode root = recogniser->Parse(text, std::strlen(text));
        I* built = root ? builder.Build(root) : nullptr;
        recogniser->Recycle(root);
        if (!built && t_formulaError.empty()) {
            if (!root)
                t_formulaError = "a syntax error";
            else if (builder.WasTooDeep())
                t_formulaError = "operations nested more than " + std::to_string(Limits::kFormulaTreeDepth) + " deep";
            else
                t_formulaError = "an unknown name, or a call with the wrong number of arguments";
        }
        return built;
    } catch (...) {
        t_formulaError = "no memory left";
        return nullptr;
    }
}

// Compiles a parametrized formula into a new target; null (target deleted) on failure.
template <class I, class B, class Configure>
Math::TIParametrizedFunction<I>* CompileParametrized(const char* text, Configure configure)
{
    auto target = std::make_unique<Math::TParametrizedFunction<I>>();
    B builder(target.get());
    configure(builder);
    I* function = Compile<I>(text, builder);
    if (!function)
        return nullptr;
    target->SetFunction(function);
    return target.release();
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

Math::TIParametrizedFunction<Math::IConstant>* CompileParametrizedConstantFormula(const char* text)
{
    return CompileParametrized<Math::IConstant, TParametrizedFunctionFormulaBuilder<Math::IConstant>>(
        text, [](TParametrizedFunctionFormulaBuilder<Math::IConstant>&) {});
}

Math::TIParametrizedFunction<Math::IFunction>* CompileParametrizedFunctionFormula(
    const char* text, const char* variableName)
{
    return CompileParametrized<Math::IFunction, CParametrizedFunctionFormulaBuilder>(
        text, [variableName](CParametrizedFunctionFormulaBuilder& builder) { builder.SetVariableName(variableName); });
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* CompileParametrizedBinaryFunctionFormula(
    const char* text, const char* firstVariableName, const char* secondVariableName)
{
    return CompileParametrized<Math::IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(
        text, [firstVariableName, secondVariableName](CParametrizedBinaryFunctionFormulaBuilder& builder) {
            builder.SetVariableNames(firstVariableName, secondVariableName);
        });
}

} // namespace SkinEngine
} // namespace Morvik
