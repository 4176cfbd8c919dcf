#pragma once
// The ODBC driver names a site may change in the program's settings; the
// settings hold them and the Qt connection hands them to ODBC.
#include <QString>

namespace qv {

struct DriversOdbc {
    QString SQLServerFornecedor = QStringLiteral("ODBC Driver 18 for SQL Server");
    QString SQLServerNativo = QStringLiteral("FreeTDS");
    QString Oracle = QStringLiteral("Oracle");
    QString DB2 = QStringLiteral("IBM DB2 ODBC DRIVER");
};

} // namespace qv
