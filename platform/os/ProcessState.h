#pragma once
// The process-wide state, as one thing that can be copied, put back and
// compared.
//
// Every module that keeps state for the whole run (the session and the open
// company, the hook tables the layers above fill, the current user
// interaction, registries, caches) registers it here once, from the source
// file that defines it, so that whenever the state is linked in it is also
// known here. A StateSnapshot then copies every part (or the parts named),
// puts them back, and lists field by field what changed since it was taken.
//
// Pictures, not values, are compared: each part describes its fields as
// texts. A function-like field (a hook) is pictured by whether it is set and
// by the type of what it holds, so two different lambdas of one place look
// alike; a pointer by its address.
#include <any>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace kovra::os {

// Field name and its value as text, in the part's own order.
using StatePicture = std::vector<std::pair<std::string, std::string>>;

struct StatePart {
    std::string name;
    std::function<std::any()> take;
    std::function<void(const std::any&)> put;
    std::function<StatePicture(const std::any&)> picture;
};

// A part of the same name replaces the earlier one.
void registerStatePart(StatePart part);
std::vector<std::string> statePartNames();

class StateSnapshot {
public:
    // Every registered part, or only those named (unknown names are ignored).
    static StateSnapshot take(const std::vector<std::string>& parts = {});
    // Every registered part but those named.
    static StateSnapshot takeAllBut(const std::vector<std::string>& parts);
    // Puts every part of the snapshot back.
    void restore() const;
    // "part: field: before -> now" for every field that differs from the
    // snapshot; empty when nothing changed.
    std::vector<std::string> differences() const;

private:
    struct Saved {
        std::shared_ptr<const StatePart> part;
        std::any value;
    };
    std::vector<Saved> saved_;
};

// Takes a snapshot of the parts named (all when none) and puts it back when
// it goes out of scope, whatever way the scope is left.
class ScopedState {
public:
    explicit ScopedState(const std::vector<std::string>& parts = {}) : snapshot_(StateSnapshot::take(parts)) {}
    explicit ScopedState(StateSnapshot snapshot) : snapshot_(std::move(snapshot)) {}
    ~ScopedState() { snapshot_.restore(); }
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;
    const StateSnapshot& snapshot() const { return snapshot_; }

private:
    StateSnapshot snapshot_;
};

// ---- pictures of field values ----------------------------------------------

namespace state_detail {

std::string quoted(const std::string& s);

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T>
struct IsVariant : std::false_type {};
template <class... T>
struct IsVariant<std::variant<T...>> : std::true_type {};

template <class T>
concept HasPicture = requires(const T& v) {
    { statePicture(v) } -> std::convertible_to<std::string>;
};

} // namespace state_detail

// The text of one value. Types of their own give a statePicture(const T&)
// found beside them.
template <class T>
std::string pictureOf(const T& v)
{
    using namespace state_detail;
    if constexpr (std::is_same_v<T, std::string>) {
        return quoted(v);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        return quoted(v.string());
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_pointer_v<T>) {
        return v ? "pointer " + std::to_string(reinterpret_cast<std::uintptr_t>(v)) : "null";
    } else if constexpr (IsFunction<T>::value) {
        return v ? std::string("set (") + v.target_type().name() + ")" : "empty";
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        return "null";
    } else if constexpr (IsVariant<T>::value) {
        return std::visit([](const auto& e) { return pictureOf(e); }, v);
    } else if constexpr (IsPair<T>::value) {
        return "(" + pictureOf(v.first) + ", " + pictureOf(v.second) + ")";
    } else if constexpr (IsOptional<T>::value) {
        return v ? pictureOf(*v) : "none";
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        std::string r = "[";
        for (const auto& e : v) r += (r.size() > 1 ? ", " : "") + pictureOf(e);
        return r + "]";
    } else if constexpr (IsMap<T>::value) {
        std::string r = "{";
        for (const auto& [k, e] : v) r += (r.size() > 1 ? ", " : "") + pictureOf(k) + ": " + pictureOf(e);
        return r + "}";
    } else if constexpr (HasPicture<T>) {
        return statePicture(v);
    } else {
        static_assert(sizeof(T) == 0, "no picture for this type: give it a statePicture()");
    }
}

// Collects the fields a part lists: fields(object, picture) calls
// picture("Name", object.Name) for each.
class PictureWriter {
public:
    explicit PictureWriter(StatePicture& out, std::string prefix = {}) : out_(out), prefix_(std::move(prefix)) {}
    template <class T>
    void operator()(const char* name, const T& value)
    {
        out_.emplace_back(prefix_ + name, pictureOf(value));
    }

private:
    StatePicture& out_;
    std::string prefix_;
};

// Registers `object` (copyable) with the fields listed by `fields`, a
// callable fields(const T&, PictureWriter&).
template <class T, class Fields>
void registerStatePart(std::string name, T& object, Fields fields)
{
    registerStatePart(StatePart{
        std::move(name), [&object] { return std::any(object); },
        [&object](const std::any& a) { object = std::any_cast<const T&>(a); },
        [fields](const std::any& a) {
            StatePicture p;
            PictureWriter w(p);
            fields(std::any_cast<const T&>(a), w);
            return p;
        }});
}

// One object pictured whole (a hook, a table of them).
template <class T>
void registerStateObject(std::string name, T& object)
{
    registerStatePart(std::move(name), object, [](const T& v, PictureWriter& f) { f("value", v); });
}

// A single value kept behind a getter and a setter (a pointer to the current
// implementation of an interface, say).
template <class T>
void registerStateValue(std::string name, std::function<T()> get, std::function<void(const T&)> set)
{
    registerStatePart(StatePart{std::move(name), [get] { return std::any(get()); },
                                [set](const std::any& a) { set(std::any_cast<const T&>(a)); },
                                [](const std::any& a) { return StatePicture{{"value", pictureOf(std::any_cast<const T&>(a))}}; }});
}

} // namespace kovra::os
