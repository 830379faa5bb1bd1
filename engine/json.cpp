#include "engine/json.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Builds the decoded value from the parser's events. The library's own builder finds each new key by
// searching the object's members one by one (quadratic in the keys of a record) and would build a document
// of any depth and any number of values; this one keeps an index of each open object's keys, refuses a
// container past kMaxJsonDepth before anything is built of it, and stops at the value past kMaxJsonValues.
class Builder {
 public:
  using Members = Json::object_t::Container;

  bool null() { return scalar(Json(nullptr)); }
  bool boolean(bool v) { return scalar(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return scalar(Json(v)); }
  bool string(Json::string_t& v) { return scalar(Json(std::move(v))); }
  bool binary(Json::binary_t&) { return false; }  // JSON text holds none
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool key(Json::string_t& k) {
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  Json take() { return std::move(root_); }

 private:
  struct Open {
    Json value;
    std::unordered_map<std::string, size_t> places;  // an object's keys and their places among its members
    std::string key;                                 // the key the next value of an object goes under
  };

  // One more value of the document; false past kMaxJsonValues.
  bool counted() { return ++values_ <= kMaxJsonValues; }

  bool scalar(Json v) { return counted() && put(std::move(v)); }

  bool open(Json container) {
    if (open_.size() >= size_t(kMaxJsonDepth) || !counted()) return false;
    open_.push_back(Open{std::move(container), {}, {}});
    return true;
  }

  bool close() {
    Json done = std::move(open_.back().value);
    open_.pop_back();
    return put(std::move(done));
  }

  bool put(Json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Open& top = open_.back();
    if (top.value.is_array()) {
      top.value.get_ref<Json::array_t&>().push_back(std::move(v));
      return true;
    }
    Members& members = top.value.get_ref<Json::object_t&>();
    auto [place, fresh] = top.places.try_emplace(std::move(top.key), members.size());
    if (fresh) members.emplace_back(place->first, std::move(v));
    else members[place->second].second = std::move(v);
    return true;
  }

  std::vector<Open> open_;
  Json root_;
  size_t values_ = 0;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  if (text.size() > kMaxJsonBytes) return std::nullopt;
  Builder builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
}

std::string encodeJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> readJson(std::string_view name, files::Base base) {
  auto text = files::read(name, base, kMaxJsonBytes);
  if (!text) return std::nullopt;
  return parseJson(*text);
}

bool writeJson(std::string_view name, const Json& value, files::Base base) {
  return files::write(name, encodeJson(value), base);
}

}  // namespace engine
