#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"

#include "Source/Common/Morvik/SkinEngine/Core/CBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CConstantFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunctionFormulaBuilder.h"

#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <cstring>

namespace Morvik {
namespace SkinEngine {

static_assert(PARAM == kFormulaParam && NEGATE == kFormulaNegate && STRING == kFormulaString && OR == kFormulaOr
        && POW == kFormulaPow && NOT == kFormulaNot && INTEGER == kFormulaInteger && IDENT == kFormulaIdent,
    "the formula grammar numbers its tokens as the builders expect");

namespace {

// Longest formula text read: longer texts are refused before any allocation
// proportional to their size.
const size_t kMaxFormulaLength = 65536;
// Deepest nesting of parentheses handed to the recursive recogniser.
const int kMaxParenthesisDepth = 256;
// Token buffer size hint of the recogniser objects.
const ANTLR3_UINT32 kSizeHint = 1025;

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

// The recogniser of one formula, released in the order parser, token stream,
// lexer, input.
class CRecogniser
{
public:
    explicit CRecogniser(const char* text)
    {
        m_input = antlr3StringStreamNew(reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)), ANTLR3_ENC_8BIT,
            static_cast<ANTLR3_UINT32>(std::strlen(text)), reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)));
        if (!m_input)
            return;
        m_lexer = FormulaLexerNew(m_input);
        if (!m_lexer)
            return;
        m_tokens = antlr3CommonTokenStreamSourceNew(kSizeHint, TOKENSOURCE(m_lexer));
        if (!m_tokens)
            return;
        m_parser = FormulaParserNew(m_tokens);
    }
    ~CRecogniser()
    {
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

    // The tree of the formula, or null when it has a syntax error.
    FormulaNode Parse()
    {
        if (!m_parser)
            return nullptr;
        FormulaParser_formulaExpression_return result = m_parser->formulaExpression(m_parser);
        if (m_parser->pParser->rec->state->errorCount != 0)
            return nullptr;
        return result.tree;
    }

private:
    pANTLR3_INPUT_STREAM m_input = nullptr;
    pFormulaLexer m_lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_tokens = nullptr;
    pFormulaParser m_parser = nullptr;
};

// Parses text and builds it with builder; null on any failure.
template <class I, class B>
I* Compile(const char* text, B& builder)
{
    if (!text || !IsWithinLimits(text))
        return nullptr;
    try {
        CRecogniser recogniser(text);
        FormulaNode root = recogniser.Parse();
        return root ? builder.Build(root) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Compiles a parametrized formula into a new target; null (target deleted) on failure.
template <class I, class B, class Configure>
Math::TIParametrizedFunction<I>* CompileParametrized(const char* text, Configure configure)
{
    if (!text)
        return nullptr;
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
