#pragma once
// The ledger cipher. A statement recorded in the ledger is sealed to a public
// key (an anonymous sealed box), so the program that writes the ledger cannot
// read it back, and only the holder of the matching secret key can: support
// keeps that key, the settings carry the public half. Values travel as
// base64 text, which fits the ledger's text column on every engine.
#include <QByteArray>
#include <QString>

namespace qv {

struct ParChavesLivro {
    QString Publica; // base64 of the 32-byte public key
    QString Secreta; // base64 of the 32-byte secret key
};

// A fresh key pair.
ParChavesLivro GeraParChavesLivro();

class CifraLivro {
public:
    // Without a key: DLL_Cript raises.
    CifraLivro() = default;
    // Raises qv::Erro when the text is not the base64 of a public key.
    explicit CifraLivro(const QString &chavePublicaBase64);

    bool TemChave() const { return !publica_.isEmpty(); }
    // The sealed, base64-encoded form of `texto` (UTF-8 inside). Raises
    // qv::Erro when no key is set.
    QString DLL_Cript(const QString &texto) const;

private:
    QByteArray publica_;
};

// Opens a value written by DLL_Cript with the secret key (base64); the public
// half is derived from it. Raises qv::Erro for a wrong key or a damaged value.
QString DecifraLivro(const QString &valor, const QString &chaveSecretaBase64);

} // namespace qv
