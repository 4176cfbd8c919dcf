#include "Regras.h"
#include "common/Erro.h"

namespace qv::dialeto {

bool ConsultaCatalogo(ConjuntoDados &SQL2, const QString &texto) {
    SQL2.Fecha();
    SQL2.DefineTexto(texto);
    SQL2.Abre();
    return SQL2.TemLinha();
}

QString Literal(const QString &nome) {
    return TrocaTodos(nome, QStringLiteral("'"), QStringLiteral("''"));
}

namespace {

char16_t MaiusculaAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Whether X (ASCII) occurs in S when both are upper-cased the way the shared
// replacement does it. Most rules look for a word the statement does not
// hold, and this answer costs no allocation.
bool OcorreSemCaixa(const QString &S, QLatin1StringView X) {
    const qsizetype n = S.size(), m = X.size();
    if (m == 0 || m > n) return false;
    const char16_t *s = reinterpret_cast<const char16_t *>(S.constData());
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype j = 0;
        for (; j < m; ++j) {
            const char16_t c = s[i + j];
            const char16_t u = c < 128 ? MaiusculaAscii(c) : QChar(c).toUpper().unicode();
            if (u != MaiusculaAscii(char16_t(uchar(X[j].toLatin1())))) break;
        }
        if (j == m) return true;
    }
    return false;
}

} // namespace

QString TrocaTodosSemCaixaSe(const QString &S, QLatin1StringView X, const QString &Y) {
    if (!OcorreSemCaixa(S, X)) return S;
    return TrocaTodosSemCaixa(S, QString(X), Y);
}

QString TrocaPrimeiroSemCaixaSe(const QString &S, QLatin1StringView X, const QString &Y) {
    if (!OcorreSemCaixa(S, X)) return S;
    return TrocaPrimeiroSemCaixa(S, QString(X), Y);
}

QString Ajusta18(const QString &nome) {
    QString n = nome;
    if (n.size() > 18) n = ApagaTodos(n, QStringLiteral("_"));
    if (n.size() > 18) n = n.right(18);
    return n;
}

int InteiroDecimal(const QString &texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' ')) ++i;
    const QStringView numero = QStringView(texto).mid(i);
    bool ok = false;
    int valor = 0;
    // toInt would also take trailing blanks and other bases; only decimal
    // digits with an optional sign are a precision.
    qsizetype k = 0;
    if (k < numero.size() && (numero[k] == QLatin1Char('+') || numero[k] == QLatin1Char('-'))) ++k;
    bool digitos = k < numero.size();
    for (qsizetype d = k; d < numero.size(); ++d)
        if (numero[d] < QLatin1Char('0') || numero[d] > QLatin1Char('9')) digitos = false;
    if (digitos) valor = numero.toInt(&ok, 10);
    if (!ok) throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return valor;
}

} // namespace qv::dialeto
