// The fixed type words: blind replacements over the whole statement, every
// occurrence, ignoring case, so the new words always come out in upper case.
#include "Regras.h"

namespace qv::dialeto {

namespace {
using L = QLatin1StringView;
QString Todos(const QString &s, const char *x, const char *y) {
    return TrocaTodosSemCaixaSe(s, L(x), QString::fromLatin1(y));
}
} // namespace

QString TiposComuns(const QString &s, Traducao &) {
    QString r = Todos(s, "VARCHAR2", "VARCHAR");
    r = Todos(r, " NUMBER", " NUMERIC");
    // Names that begin with NUMBER_ were caught by the line above.
    return Todos(r, " NUMERIC_", " NUMBER_");
}

QString TiposFirebird(const QString &s, Traducao &) {
    const QString r = Todos(s, "DROP COLUMN", "DROP");
    return Todos(r, " CLOB", " BLOB SUB_TYPE TEXT");
}

QString TiposDB2(const QString &s, Traducao &) { return Todos(s, " DATE", " TIMESTAMP"); }

QString TiposSQLServer(const QString &s, Traducao &) {
    // DATE only as a whole word at the known followers: " DATE_X" is a name.
    QString r = Todos(s, " DATE ", " DATETIME ");
    r = Todos(r, " DATE)", " DATETIME)");
    r = Todos(r, " DATE;", " DATETIME;");
    r = Todos(r, " DATE,", " DATETIME,");
    r = Todos(r, " TIMESTAMP", " DATETIME");
    r = Todos(r, " BLOB", " VARBINARY(MAX)");
    return Todos(r, " CLOB", " VARCHAR(MAX)");
}

QString RawSQLServer(const QString &s, Traducao &) { return Todos(s, " RAW", " NUMERIC"); }

QString ApagaColunaFirebird(const QString &s, Traducao &) { return Todos(s, "COLUMN", ""); }

QString TimestampOracle(const QString &s, Traducao &) { return Todos(s, "TIMESTAMP", "DATE"); }

QString RawOracle(const QString &s, Traducao &) { return Todos(s, " RAW", " NUMBER"); }

} // namespace qv::dialeto
