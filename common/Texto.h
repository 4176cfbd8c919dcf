#pragma once
// The text operations every rule of the program is written in. Positions are
// 1-based, searches are plain substring searches (no word boundaries), and
// "ignoring case" compares both texts as MaiusculasLocal upper-cases them
// while inserting the new text exactly as given. They keep no state between
// calls. Keeping these in one place keeps the rules exact.
#include <QString>
#include <QStringList>

namespace qv {

// X occurs anywhere in S (case-sensitive).
bool Contem(const QString &S, const QString &X);
// X occurs anywhere in S, both upper-cased by the locale's character rules.
bool ContemSemCaixa(const QString &S, const QString &X);
// Index (1-based) of the first occurrence of X in S; 0 when absent or X empty.
int Posicao(const QString &X, const QString &S);
// n characters of S from index i; i <= 0 counts as 1, n < 0 gives "".
QString Copia(const QString &S, int i, int n);
// Plain replacement, left to right; inserted text is never searched again;
// an empty X leaves S unchanged.
QString TrocaPrimeiro(const QString &S, const QString &X, const QString &Y);
QString TrocaTodos(const QString &S, const QString &X, const QString &Y);
QString TrocaPrimeiroSemCaixa(const QString &S, const QString &X, const QString &Y);
QString TrocaTodosSemCaixa(const QString &S, const QString &X, const QString &Y);
inline QString ApagaPrimeiro(const QString &S, const QString &X) { return TrocaPrimeiro(S, X, {}); }
inline QString ApagaTodos(const QString &S, const QString &X) { return TrocaTodos(S, X, {}); }
// Changes the ASCII letters a..z only; accented letters keep their case.
QString MaiusculasAscii(const QString &S);
// Upper-case by the locale's character rules, one character for one, so that
// positions in the copy are positions in the original.
QString MaiusculasLocal(const QString &S);
// Removes the characters with codes up to 32 at both ends.
QString Apara(const QString &S);
// S up to and including its first blank; "" when S has no blank.
QString Cabeca(const QString &S);

// n in decimal, at least largura digits with zeros in front; a minus sign
// goes before the zeros.
QString ComZeros(int n, int largura);

// S as it stands between single quotes in SQL: every quote doubled, so the
// text can never end the literal it is put in.
QString AspasDobradas(const QString &S);
// S as an SQL string literal, quotes included.
QString LiteralSql(const QString &S);

// A decimal integer as the scripts and the settings write one: leading blanks
// allowed, an optional sign, then ASCII digits only, up to the end; no other
// base, no trailing blank. Anything else, or a value outside int, raises
// qv::Erro naming the text.
int InteiroDecimal(const QString &texto);

// Lines of a text split at CR LF, lone CR or lone LF, as a Windows text list
// splits them; a break at the very end adds no empty line.
QStringList LinhasDoTexto(QStringView texto);

} // namespace qv
