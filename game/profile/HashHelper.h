#pragma once
// Lowercase hexadecimal digests of UTF-8 text, two digits per byte.
#include <string>
#include <string_view>

namespace zivad {

class HashHelper {
public:
    HashHelper() = delete;
    // "" only when the digest is unavailable in the crypto library; such a hash
    // never matches a stored one, so the entry reads back as damaged.
    static std::string HashMD5(std::string_view input);
    static std::string HashSHA256(std::string_view input);
};

}  // namespace zivad
