#pragma once
// The ledger table in the script language, as the update script creates it:
// a script that starts with these lines has a ledger to record its keys in.
#include <QString>
#include <QStringList>

namespace qv::teste {

inline const QStringList CriaLivro = {
    QStringLiteral("TRY CREATE TABLE GER_SQL_EXECUTADO"),
    QStringLiteral("(GUID_SQL VARCHAR2(50) NOT NULL,"),
    QStringLiteral(" SQL_EXECUTADO CLOB NOT NULL,"),
    QStringLiteral(" DTA_EXECUCAO TIMESTAMP);"),
    QStringLiteral("TRY ALTER TABLE GER_SQL_EXECUTADO"),
    QStringLiteral("  ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);"),
};

// The same ledger as Firebird DDL, for tests that build it on a connection.
inline const QString CriaLivroFirebird = QStringLiteral(
    "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO BLOB SUB_TYPE TEXT NOT NULL, "
    "DTA_EXECUCAO TIMESTAMP, CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL))");

} // namespace qv::teste
