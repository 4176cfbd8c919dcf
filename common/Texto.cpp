#include "Texto.h"

namespace qv {

bool Contem(const QString &S, const QString &X) { return S.contains(X, Qt::CaseSensitive); }

bool ContemSemCaixa(const QString &S, const QString &X) {
    return MaiusculasLocal(S).contains(MaiusculasLocal(X), Qt::CaseSensitive);
}

int Posicao(const QString &X, const QString &S) {
    if (X.isEmpty()) return 0;
    return S.indexOf(X, 0, Qt::CaseSensitive) + 1;
}

QString Copia(const QString &S, int i, int n) {
    if (n < 0) return {};
    if (i < 1) i = 1;
    if (i > S.size()) return {};
    return S.mid(i - 1, n);
}

namespace {

// One routine for the four replacements: `busca` is the text searched (S or
// its upper-cased copy), `alvo` the text looked for in it; positions found in
// `busca` are positions in S because the case mapping keeps lengths.
QString Troca(const QString &S, const QString &busca, const QString &alvo, const QString &Y,
              bool todas) {
    if (alvo.isEmpty()) return S;
    QString resultado;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype p = busca.indexOf(alvo, inicio, Qt::CaseSensitive);
        if (p < 0) break;
        resultado += QStringView(S).mid(inicio, p - inicio);
        resultado += Y;
        inicio = p + alvo.size();
        if (!todas) break;
    }
    if (inicio == 0) return S;
    resultado += QStringView(S).mid(inicio);
    return resultado;
}

} // namespace

QString TrocaPrimeiro(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, S, X, Y, false);
}
QString TrocaTodos(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, S, X, Y, true);
}
QString TrocaPrimeiroSemCaixa(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, MaiusculasLocal(S), MaiusculasLocal(X), Y, false);
}
QString TrocaTodosSemCaixa(const QString &S, const QString &X, const QString &Y) {
    return Troca(S, MaiusculasLocal(S), MaiusculasLocal(X), Y, true);
}

QString MaiusculasAscii(const QString &S) {
    QString r = S;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') c = QChar(char16_t(u - 32));
    }
    return r;
}

QString MaiusculasLocal(const QString &S) {
    QString r = S;
    for (QChar &c : r) {
        if (!c.isSurrogate()) c = c.toUpper();
    }
    return r;
}

QString Apara(const QString &S) {
    qsizetype i = 0, f = S.size();
    while (i < f && S[i].unicode() <= 32) ++i;
    while (f > i && S[f - 1].unicode() <= 32) --f;
    if (i == 0 && f == S.size()) return S;
    return S.mid(i, f - i);
}

QString Cabeca(const QString &S) { return Copia(S, 1, Posicao(QStringLiteral(" "), S)); }

} // namespace qv
