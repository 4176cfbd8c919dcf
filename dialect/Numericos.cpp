// NUMERIC by precision and scale, for DB2 and Firebird. A CREATE statement
// is scanned word by word and every NUMERIC column is looked at; any other
// statement (ADD, MODIFY) holds one column and gets the single-column rule,
// which looks at the first NUMERIC only. The two forms do not agree for every
// size (a DB2 NUMERIC(12) stays in a CREATE and becomes DOUBLE in an ADD);
// both are kept exactly, since existing databases were built by them.
#include "Numericos.h"
#include "Regras.h"

namespace qv {

namespace {

bool Delimitador(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('(');
}

bool EhNumeric(QStringView w) {
    qsizetype i = 0, f = w.size();
    while (i < f && w[i].unicode() <= 32) ++i;
    while (f > i && w[f - 1].unicode() <= 32) --f;
    return w.mid(i, f - i) == QLatin1StringView("NUMERIC");
}

// Decides the new word for a NUMERIC whose size text is Z (from the delimiter
// after NUMERIC up to and including the first ")"); false keeps NUMERIC and Z.
using Decisao = bool (*)(const QString &Z, QString &novo);

bool DecideDB2(const QString &Z, QString &novo) {
    const int a = Posicao(QStringLiteral("("), Z);
    const int c = Posicao(QStringLiteral(","), Z);
    const int k = Posicao(QStringLiteral(")"), Z);
    if (c > 0) {
        const QString escala = Copia(Z, c + 1, k - c - 1);
        if (!escala.isEmpty() && InteiroDecimal(escala) != 0) {
            novo = QStringLiteral(" DOUBLE");
            return true;
        }
    }
    const int p = InteiroDecimal(c > 0 ? Copia(Z, a + 1, c - a - 1) : Copia(Z, a + 1, k - a - 1));
    if (p <= 4) novo = QStringLiteral(" SMALLINT");
    else if (p <= 9) novo = QStringLiteral(" INTEGER");
    else return false;
    return true;
}

bool DecideFirebird(const QString &Z, QString &novo) {
    const int a = Posicao(QStringLiteral("("), Z);
    const int c = Posicao(QStringLiteral(","), Z);
    const int k = Posicao(QStringLiteral(")"), Z);
    const QString escala = c > 0 ? Copia(Z, c + 1, k - c - 1) : QStringLiteral("0");
    if (InteiroDecimal(escala) != 0) return false;
    const int p = InteiroDecimal(c > 0 ? Copia(Z, a + 1, c - a - 1) : Copia(Z, a + 1, k - a - 1));
    if (p > 4) return false;
    novo = QStringLiteral(" SMALLINT");
    return true;
}

// Words begin with the delimiter that preceded them, so a replaced word keeps
// the statement's spacing: " NUMERIC(5)" becomes " INTEGER". The character
// right after a size's ")" starts the next word without being tested.
QString VarreCreate(const QString &s, Decisao decide) {
    const qsizetype n = s.size();
    QString O;
    O.reserve(n);
    const QStringView v(s);
    qsizetype inicio = 0; // start of the word being collected
    qsizetype i = 0;
    while (i < n) {
        if (Delimitador(s[i])) {
            const QStringView W = v.mid(inicio, i - inicio);
            const qsizetype fecha = EhNumeric(W) ? s.indexOf(QLatin1Char(')'), i) : -1;
            if (fecha >= 0) {
                const QString Z = s.mid(i, fecha - i + 1);
                QString novo;
                if (decide(Z, novo)) {
                    O += novo;
                } else {
                    O += W;
                    O += Z;
                }
                i = fecha + 1;
            } else {
                // Also a NUMERIC with no ")" left in the statement: nothing
                // to read a size from, so it stays as written.
                O += W;
            }
            inicio = i;
            if (i >= n) break;
        }
        ++i;
    }
    O += v.mid(inicio);
    return O;
}

// The single-column rule: the first NUMERIC and the size after it.
QString ColunaUnica(const QString &s, bool db2) {
    QString cauda = Copia(s, Posicao(QStringLiteral("NUMERIC"), s), s.size());
    cauda = ApagaPrimeiro(cauda, QStringLiteral("NUMERIC"));
    cauda = ApagaPrimeiro(cauda, QStringLiteral("NOT NULL"));
    const int i = Posicao(QStringLiteral("("), cauda);
    const int j = Posicao(QStringLiteral(")"), cauda);
    const QString tamanho = ApagaPrimeiro(Copia(cauda, i, j + 1), QStringLiteral(";"));
    // The size is read up to its ")": what follows it is a ";" or a blank in
    // a one-column statement, but may be the "," or ")" of a column list.
    const int f = Posicao(QStringLiteral(")"), tamanho);
    const QString medida = f > 0 ? Copia(tamanho, 1, f) : tamanho;

    const int a = Posicao(QStringLiteral("("), medida);
    const int c = Posicao(QStringLiteral(","), medida);
    const int k = Posicao(QStringLiteral(")"), medida);
    const bool temEscala = c > 0;
    const QString precisao = temEscala ? Copia(medida, a + 1, c - a - 1) : Copia(medida, a + 1, k - a - 1);
    const QString escala = temEscala ? Copia(medida, c + 1, k - c - 1) : QString();

    const int p = InteiroDecimal(precisao);
    QString tipo;
    if (db2) {
        if (temEscala && escala.isEmpty()) tipo.clear();
        else if (temEscala && InteiroDecimal(escala) != 0) tipo = QStringLiteral("DOUBLE");
        else if (p <= 4) tipo = QStringLiteral("SMALLINT");
        else if (p <= 9) tipo = QStringLiteral("INTEGER");
        else tipo = QStringLiteral("DOUBLE");
    } else {
        if (!temEscala ? p <= 4 : (!escala.isEmpty() && p <= 4 && InteiroDecimal(escala) == 0))
            tipo = QStringLiteral("SMALLINT");
    }
    if (tipo.isEmpty()) return s;
    const QString r = TrocaPrimeiro(s, QStringLiteral("NUMERIC"), tipo);
    // The size text goes where it first occurs; whatever stood after its ")"
    // in that text is put back, so no "," or ")" of the statement is lost.
    const QString apagado = Apara(tamanho);
    return TrocaPrimeiro(r, apagado, Copia(apagado, Posicao(QStringLiteral(")"), apagado) + 1, apagado.size()));
}

} // namespace

QString ConverteNumerico(const QString &sComando) { return VarreCreate(sComando, DecideDB2); }

QString ConverteNumericoInteiro(const QString &sComando) { return VarreCreate(sComando, DecideFirebird); }

namespace dialeto {

QString NumericoDB2(const QString &s, Traducao &) {
    return Contem(s, QStringLiteral("CREATE")) ? ConverteNumerico(s) : ColunaUnica(s, true);
}

QString NumericoFirebird(const QString &s, Traducao &) {
    return Contem(s, QStringLiteral("CREATE")) ? ConverteNumericoInteiro(s) : ColunaUnica(s, false);
}

} // namespace dialeto

} // namespace qv
