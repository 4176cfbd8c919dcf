// The fixed type words: blind replacements over the whole statement, every
// occurrence, ignoring case, so the new words always come out in upper case.
#include "Regras.h"

namespace qv::dialeto {

namespace {
QString Todos(const QString &s, std::string_view x, const char *y, Traducao &t) {
    if (!TemSemCaixa(s, x, t)) return s;
    return TrocaTodosSemCaixaSe(s, x, QString::fromLatin1(y), t);
}
} // namespace

QString TiposComuns(const QString &s, Traducao &t) {
    QString r = Todos(s, "VARCHAR2", "VARCHAR", t);
    r = Todos(r, " NUMBER", " NUMERIC", t);
    // Names that begin with NUMBER_ were caught by the line above.
    return Todos(r, " NUMERIC_", " NUMBER_", t);
}

QString TiposFirebird(const QString &s, Traducao &t) {
    const QString r = Todos(s, "DROP COLUMN", "DROP", t);
    return Todos(r, " CLOB", " BLOB SUB_TYPE TEXT", t);
}

QString TiposDB2(const QString &s, Traducao &t) { return Todos(s, " DATE", " TIMESTAMP", t); }

QString TiposSQLServer(const QString &s, Traducao &t) {
    // DATE only as a whole word at the known followers: " DATE_X" is a name.
    QString r = Todos(s, " DATE ", " DATETIME ", t);
    r = Todos(r, " DATE)", " DATETIME)", t);
    r = Todos(r, " DATE;", " DATETIME;", t);
    r = Todos(r, " DATE,", " DATETIME,", t);
    r = Todos(r, " TIMESTAMP", " DATETIME", t);
    r = Todos(r, " BLOB", " VARBINARY(MAX)", t);
    return Todos(r, " CLOB", " VARCHAR(MAX)", t);
}

QString RawSQLServer(const QString &s, Traducao &t) { return Todos(s, " RAW", " NUMERIC", t); }

QString ApagaColunaFirebird(const QString &s, Traducao &t) { return Todos(s, "COLUMN", "", t); }

QString TimestampOracle(const QString &s, Traducao &t) { return Todos(s, "TIMESTAMP", "DATE", t); }

QString RawOracle(const QString &s, Traducao &t) { return Todos(s, " RAW", " NUMBER", t); }

} // namespace qv::dialeto
