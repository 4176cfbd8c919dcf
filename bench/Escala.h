#pragma once
// Scaled copies of the update script and of the base schema it updates, for
// the scaling benchmarks: copy 0 is the original, copy k (k >= 1) names
// every table, index, constraint, sequence and routine with the suffix "_k"
// and every statement key with a key of its own, so the copies do the same
// kinds of work on objects of their own. The ledger and version tables are
// shared by all copies, as a real database has one of each.
#include <QSet>
#include <QString>
#include <QStringList>

namespace qv::bancada {

// The object names that follow TABLE, INDEX, CONSTRAINT, REFERENCES, INTO,
// UPDATE, FROM, ON, SEQUENCE, GENERATOR, PROCEDURE, FUNCTION, TRIGGER, VIEW
// and COLUMN (the table part of "T.C") outside quoted text, in upper case,
// without the shared tables and the engine's own catalogue.
QSet<QString> NomesDeObjetos(const QString &texto);

// Every word of `texto` outside quoted text that is one of `nomes` (compared
// in upper case) gets `sufixo` appended.
QString RenomeiaObjetos(const QString &texto, const QSet<QString> &nomes, const QString &sufixo);

// The key of copy k (1 to 420): a GUID's first "-" (its 9th character)
// becomes a letter no GUID holds, and from copy 21 its second "-" too, so no
// copy's key meets another's or an original one.
QString ChaveDaCopia(const QString &chave, int copia);

// `vezes` copies of the script lines, one after the other. The three header
// statements stay at the start of copy 0 only: they check the run, they are
// not work of its own. Raises qv::Erro when a renamed name would not fit an
// identifier (31 characters) or would meet another name.
QStringList EscalaScript(const QStringList &linhas, int vezes, const QSet<QString> &nomes);

// `vezes` copies of the base schema (isql text, statements ending in ";" at a
// line end). The copies leave out the statements of the shared tables.
QString EscalaBase(const QString &base, int vezes, const QSet<QString> &nomes);

} // namespace qv::bancada
