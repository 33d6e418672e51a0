// The formula language of skins: arithmetic, comparisons and logic over
// numbers, identifiers and calls. Token numbers come from FormulaTokens.tokens;
// the builders depend on them.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaTokens;
}

tokens {
    PARAM;
    NEGATE;
}

formulaExpression
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | valueExpression
    ;

valueExpression
    : INTEGER
    | FLOAT
    | STRING
    | DATETIME
    | BOOLEAN
    | functionCall
    | parameterReference
    ;

parameterReference
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT^ '('! (logicalExpression (','! logicalExpression)*)? ')'!
    ;

STRING
    : '\'' (EscapeSequence | ~('\u0000'..'\u001f' | '\\' | '\''))* '\''
    ;

OR : '||' | 'or';
AND : '&&' | 'and';
EQUALS : '==' | '=';
NOTEQUALS : '!=' | '<>';
LTH : '<';
LTEQ : '<=';
GT : '>';
GTEQ : '>=';
PLUS : '+';
MINUS : '-';
MULT : '*';
DIV : '/';
MOD : '%';
POW : '^';
NOT : '!' | 'not';

INTEGER
    : ('0'..'9')+
    ;

FLOAT
    : ('0'..'9')* '.' ('0'..'9')+
    ;

DATETIME
    : '#' (~'#')* '#'
    ;

BOOLEAN
    : 'true'
    | 'false'
    ;

IDENT
    : ('$' | 'a'..'z' | 'A'..'Z' | '_') ('$' | '.' | '0'..'9' | 'a'..'z' | 'A'..'Z' | '_')*
    ;

fragment EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't')
    | UnicodeEscape
    ;

fragment UnicodeEscape
    : '\\' 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment HexDigit
    : '0'..'9' | 'A'..'F' | 'a'..'f'
    ;

WS
    : (' ' | '\t' | '\n' | '\r' | '\u000C') { $channel = HIDDEN; }
    ;
