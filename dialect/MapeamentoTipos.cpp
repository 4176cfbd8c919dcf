// The fixed type words: blind replacements over the whole statement, every
// occurrence, ignoring case, so the new words always come out in upper case.
#include "Regras.h"

namespace qv::dialeto {

using namespace Qt::StringLiterals;

QString TiposComuns(const QString &s, Traducao &) {
    QString r = TrocaTodosSemCaixa(s, u"VARCHAR2"_s, u"VARCHAR"_s);
    r = TrocaTodosSemCaixa(r, u" NUMBER"_s, u" NUMERIC"_s);
    // Names that begin with NUMBER_ were caught by the line above.
    return TrocaTodosSemCaixa(r, u" NUMERIC_"_s, u" NUMBER_"_s);
}

QString TiposFirebird(const QString &s, Traducao &) {
    const QString r = TrocaTodosSemCaixa(s, u"DROP COLUMN"_s, u"DROP"_s);
    return TrocaTodosSemCaixa(r, u" CLOB"_s, u" BLOB SUB_TYPE TEXT"_s);
}

QString TiposDB2(const QString &s, Traducao &) { return TrocaTodosSemCaixa(s, u" DATE"_s, u" TIMESTAMP"_s); }

QString TiposSQLServer(const QString &s, Traducao &) {
    // DATE only as a whole word at the known followers: " DATE_X" is a name.
    QString r = TrocaTodosSemCaixa(s, u" DATE "_s, u" DATETIME "_s);
    r = TrocaTodosSemCaixa(r, u" DATE)"_s, u" DATETIME)"_s);
    r = TrocaTodosSemCaixa(r, u" DATE;"_s, u" DATETIME;"_s);
    r = TrocaTodosSemCaixa(r, u" DATE,"_s, u" DATETIME,"_s);
    r = TrocaTodosSemCaixa(r, u" TIMESTAMP"_s, u" DATETIME"_s);
    r = TrocaTodosSemCaixa(r, u" BLOB"_s, u" VARBINARY(MAX)"_s);
    return TrocaTodosSemCaixa(r, u" CLOB"_s, u" VARCHAR(MAX)"_s);
}

QString RawSQLServer(const QString &s, Traducao &) { return TrocaTodosSemCaixa(s, u" RAW"_s, u" NUMERIC"_s); }

QString ApagaColunaFirebird(const QString &s, Traducao &) { return TrocaTodosSemCaixa(s, u"COLUMN"_s, QString()); }

QString TimestampOracle(const QString &s, Traducao &) { return TrocaTodosSemCaixa(s, u"TIMESTAMP"_s, u"DATE"_s); }

QString RawOracle(const QString &s, Traducao &) { return TrocaTodosSemCaixa(s, u" RAW"_s, u" NUMBER"_s); }

} // namespace qv::dialeto
