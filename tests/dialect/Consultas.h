/*
 * Gives the tests the SQL they expect the translation to send to each engine's catalogue. A test
 * picks a template, fills it through Consulta, and uses the result to register an answer or to
 * compare with the queries sent. The comparison is on plain text, so even the runs of blanks
 * inside a template count.
 */
#pragma once
// The catalogue queries as the database receives them (the dataset trims the
// text), with <T> for the table, <C> for the column and <M> for a candidate
// name. Written out in full here so that a query the translation builds
// differently finds no answer in the fake and the case fails.
#include <QString>

namespace qv::teste {

// The column must follow a parenthesis or a blank and be followed by a blank. Looking for TIPO
// thus finds "(TIPO IN" but not "(SUBTIPO IN".
inline const char *const kCheckFirebird =
    "select CC.RDB$CONSTRAINT_NAME CONSTRAINT_NAME FROM RDB$TRIGGERS TN,          RDB$CHECK_CONSTRAINTS CC,  RDB$RELATION_CONSTRAINTS RC   WHERE RC.RDB$RELATION_NAME = '<T>' AND   RC.RDB$CONSTRAINT_TYPE = 'CHECK' AND   RC.RDB$CONSTRAINT_NAME = CC.RDB$CONSTRAINT_NAME  AND   CC.RDB$TRIGGER_NAME = TN.RDB$TRIGGER_NAME  AND   TN.RDB$TRIGGER_TYPE = 1  AND   (TN.RDB$TRIGGER_SOURCE LIKE '%(<C> %'    OR  TN.RDB$TRIGGER_SOURCE LIKE '% <C> %')";
// The last condition leaves out names the system gave, which Oracle also uses for NOT NULL.
inline const char *const kCheckOracle =
    "select cc.CONSTRAINT_NAME CONSTRAINT_NAME   from USER_CONS_COLUMNS CC, USER_CONSTRAINTS C  WHERE CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME  AND   CC.TABLE_NAME = '<T>' AND   CC.COLUMN_NAME = '<C>' AND   C.CONSTRAINT_TYPE = 'C' AND   C.CONSTRAINT_NAME NOT LIKE 'SYS_%'";
inline const char *const kCheckDB2 =
    "SELECT NAME CONSTRAINT_NAME FROM SYSIBM.SYSCHECKS       WHERE TBNAME = '<T>' AND   TEXT LIKE '<C>%' AND   TYPE = 'C'";
// SQL Server stores column names in brackets, hence the closing one after the name.
inline const char *const kCheckSQLServer =
    "SELECT O.NAME CONSTRAINT_NAME FROM SYSOBJECTS O       INNER JOIN SYSCOMMENTS C ON O.ID = C.ID       INNER JOIN SYS.OBJECTS T ON T.OBJECT_ID = O.PARENT_OBJ  WHERE T.NAME  = '<T>' AND   C.TEXT  LIKE '%<C>]%' AND   O.XTYPE = 'C'";
// The default is tied to its column by object id, not by searching its text.
inline const char *const kDefaultSQLServer =
    "SELECT O.NAME CONSTRAINT_NAME  FROM SYSOBJECTS O        INNER JOIN SYSCOMMENTS C ON (O.ID = C.ID)        INNER JOIN SYS.OBJECTS T ON (T.OBJECT_ID = O.PARENT_OBJ)     INNER JOIN SYS.COLUMNS L ON (L.OBJECT_ID = O.PARENT_OBJ and L.DEFAULT_OBJECT_ID = C.ID)   WHERE T.NAME  = '<T>'  AND   L.NAME  = '<C>'  AND   O.XTYPE = 'D'";
inline const char *const kNuloSQLServer =
    "select C.IS_NULLABLE  from SYS.COLUMNS C       inner join SYS.OBJECTS TB on TB.OBJECT_ID = C.OBJECT_ID  where TB.NAME = '<T>' and   C.NAME  = '<C>'";
inline const char *const kTipoSQLServer =
    "SELECT t.name AS typename,        c.max_length AS length,        c.precision AS prec,        c.scale  FROM sys.columns c       INNER JOIN sys.types t ON c.user_type_id = t.user_type_id       INNER JOIN sys.objects tb ON tb.object_id = c.object_id  WHERE tb.name = '<T>' and   c.name  = '<C>'";
inline const char *const kNullFlagFirebird =
    "SELECT RDB$NULL_FLAG NULL_FLAG  FROM RDB$RELATION_FIELDS  WHERE RDB$RELATION_NAME = '<T>' AND RDB$FIELD_NAME = '<C>'";
inline const char *const kNomeCheckDB2 =
    "SELECT NAME CONSTRAINT_NAME FROM SYSIBM.SYSCHECKS       WHERE TBNAME = '<T>' AND   TYPE = 'C' AND   NAME = '<M>'";

// Every occurrence is replaced, as kCheckFirebird needs with its two <C>. Nothing is escaped, and
// a name the template does not use can be left out.
inline QString Consulta(const char *modelo, const QString &T, const QString &C = {}, const QString &M = {}) {
    return QString::fromLatin1(modelo)
        .replace(QStringLiteral("<T>"), T)
        .replace(QStringLiteral("<C>"), C)
        .replace(QStringLiteral("<M>"), M);
}

} // namespace qv::teste
