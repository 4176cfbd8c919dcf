// Oracle constructs with no direct counterpart: the sequence options, the
// RAW marker of an auto-numbered column and TO_DATE with month names.
#include "Regras.h"

namespace qv::dialeto {

QString OpcoesSequencia(const QString &s, Traducao &t) {
    QString r = TrocaTodosSemCaixa(s, QStringLiteral("NOCYCLE"), QStringLiteral(" "));
    r = TrocaTodosSemCaixa(r, QStringLiteral("NOORDER"), QStringLiteral(" "));
    // A sequence statement may fail on SQL Server (older servers have no
    // sequences); that failure is expected and not worth a log line.
    if (t.Motor() == MotorSQLServer) t.ctx.estado.MostraErro = false;
    return r;
}

QString ColunaIdentidade(const QString &s, Traducao &) {
    // The first RAW column, up to the ")" of its size, becomes the identity
    // column; a RAW with no ")" after it gets nothing (the text is empty).
    const int p = Posicao(QStringLiteral(" RAW"), s);
    const int k = Posicao(QStringLiteral(")"), Copia(s, p, s.size()));
    const QString F = Copia(s, p, k);
    if (F.isEmpty()) return s;
    return TrocaTodosSemCaixa(s, F, F + QStringLiteral(" IDENTITY(1,1) "));
}

QString LiteralData(const QString &s, Traducao &) {
    const int p = Posicao(QStringLiteral("TO_DATE"), s);
    const int k = Posicao(QStringLiteral(")"), Copia(s, p, s.size()));
    const QString F = Copia(s, p, k);
    const int a = Posicao(QStringLiteral("("), F);
    const int c = Posicao(QStringLiteral(","), F);
    // A call without a "," before its first ")" (one argument, or a call
    // nested in the first argument) has no date text to keep: leave it for
    // the engine to judge rather than cut it out of the statement. With a ","
    // the first argument is whatever stands between "(" and ",", even when
    // that reads nothing.
    if (c == 0) return s;
    QString A = Copia(F, a + 1, c - a - 1);
    static const char *const meses[][2] = {{"-JAN-", "-01-"}, {"-FEB-", "-02-"}, {"-MAR-", "-03-"}, {"-APR-", "-04-"},
                                           {"-MAY-", "-05-"}, {"-JUN-", "-06-"}, {"-JUL-", "-07-"}, {"-AUG-", "-08-"},
                                           {"-SEP-", "-09-"}, {"-OCT-", "-10-"}, {"-NOV-", "-11-"}, {"-DEC-", "-12-"}};
    for (const auto &m : meses) A = TrocaTodosSemCaixa(A, QString::fromLatin1(m[0]), QString::fromLatin1(m[1]));
    return TrocaTodosSemCaixa(s, F, A);
}

} // namespace qv::dialeto
