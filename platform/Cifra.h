#pragma once
// The ledger cipher. A statement recorded in the ledger is sealed to a public
// key (an anonymous sealed box), so the program that writes the ledger cannot
// read it back, and only the holder of the matching secret key can: support
// keeps that key, the settings carry the public half. Values travel as
// base64 text, which fits the ledger's text column on every engine.
#include <QByteArray>
#include <QString>
#include <array>
#include <utility>

namespace qv {

struct ParChavesLivro {
    QString Publica; // base64 of the 32-byte public key
    QString Secreta; // base64 of the 32-byte secret key
};

// A fresh key pair.
ParChavesLivro GeraParChavesLivro();

// The costly half of one sealed box, made before its text is known: a fresh
// ephemeral key pair's public half, the box's nonce (derived from the two
// public keys) and the key the ephemeral secret shares with the recipient.
// Both Curve25519 operations of a sealing are in it; what is left for the text
// is a stream cipher and a MAC. Used once, and wiped when used or destroyed.
class SeloPreparado {
public:
    SeloPreparado() = default;
    ~SeloPreparado() { Apaga(); }
    SeloPreparado(SeloPreparado &&outro) noexcept { *this = std::move(outro); }
    SeloPreparado &operator=(SeloPreparado &&outro) noexcept;
    SeloPreparado(const SeloPreparado &) = delete;
    SeloPreparado &operator=(const SeloPreparado &) = delete;

    bool Pronto() const { return pronto_; }

private:
    friend class CifraLivro;
    void Apaga();
    std::array<unsigned char, 32> publicaEfemera_{};
    std::array<unsigned char, 24> nonce_{};
    std::array<unsigned char, 32> compartilhada_{};
    bool pronto_ = false;
};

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

    // DLL_Cript in two halves, so that the costly one can be made ahead on
    // another thread (both may run on different threads at once). The value
    // is the same sealed box DLL_Cript makes. PreparaSelo raises qv::Erro
    // when no key is set; Sela uses the prepared half up, and raises for one
    // that is not ready.
    SeloPreparado PreparaSelo() const;
    QString Sela(SeloPreparado &preparado, const QString &texto) const;

private:
    QByteArray publica_;
};

// Opens a value written by DLL_Cript with the secret key (base64); the public
// half is derived from it. Raises qv::Erro for a wrong key or a damaged value.
QString DecifraLivro(const QString &valor, const QString &chaveSecretaBase64);

} // namespace qv
