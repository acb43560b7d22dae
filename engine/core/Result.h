#pragma once
// A value or an error message. Engine calls that can fail on outside input
// (files, network, crypto) return this instead of throwing.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zivad {

struct Error {
    std::string message;
};

template <typename T>
class Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(data_); }
    const T& value() const& { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    T value_or(T fallback) const { return ok() ? std::get<0>(data_) : std::move(fallback); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(data_).message;
    }

private:
    std::variant<T, Error> data_;
};

// For calls that only succeed or fail.
struct Ok {};
using Status = Result<Ok>;

inline Error MakeError(std::string message) { return Error{std::move(message)}; }

}  // namespace zivad
