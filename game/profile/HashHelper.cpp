/*
 * Thin layer over the crypto module that flattens a failed digest into an empty string.
 */
#include "game/profile/HashHelper.h"

#include "engine/crypto/Crypto.h"

namespace zivad {

std::string HashHelper::HashMD5(std::string_view input) {
    return crypto::Md5Hex(input).value_or(std::string());
}

std::string HashHelper::HashSHA256(std::string_view input) {
    return crypto::Sha256Hex(input).value_or(std::string());
}

}  // namespace zivad
