/*
 * Turns skeleton JSON into a SkeletonData, or into an error message that names the place in the
 * file where reading stopped. The text is parsed into a tree first, then a Reader walks it in
 * dependency order: bones, slots, skins, events, animations, since each part refers by name to
 * earlier ones and stores indices. Small typed getters supply defaults for absent members and
 * throw ReadError on a wrong type, and the entry point at the end turns that into a null result.
 * The tree is an ordered_json, so objects are walked in file order and the lists built from them
 * keep it.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kDefaultAttachmentSize = 32.0f;  // what the format assumes when a region has no size
constexpr int kFirstRefusedMajorVersion = 4;

// Not derived from std::exception, so the entry point needs a separate catch for it.
struct ReadError {
  std::string message;
};

// Being noreturn lets callers use a value right after their check, and lets functions such as
// readCurve end in a failure without a return.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ReadError{where + ": " + what}; }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Absent, explicitly null and looked up in a non-object all give null here, so the getters below
// treat "key": null as if the key were not written. The pointer refers into the parsed tree and is
// good for as long as that tree lives.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The range is checked on the double, because converting a double beyond FLT_MAX to float is
// undefined.
float toFloat(const Json& value, const std::string& where) {
  if (!value.is_number()) fail(where, "expected a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) fail(where, "number out of range");
  return static_cast<float>(d);
}

float getFloat(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* value = member(object, key);
  return value ? toFloat(*value, where + "." + key) : fallback;
}

// Accepts any JSON number and drops the fraction toward zero, so 2.7 reads as 2 and -2.7 as -2.
int getInt(const Json& object, const char* key, int fallback, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) return fallback;
  if (!value->is_number()) fail(where + "." + key, "expected a number");
  const double d = value->get<double>();
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The cast
  // below is undefined outside the int range.
  if (!(d >= INT_MIN && d <= INT_MAX)) fail(where + "." + key, "number out of range");
  return static_cast<int>(d);
}

std::string getString(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) return fallback;
  if (!value->is_string()) fail(where + "." + key, "expected a string");
  return value->get<std::string>();
}

// For members without a usable default. A null value counts as missing, but an empty string is
// accepted.
std::string requireString(const Json& object, const char* key, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) fail(where, std::string("no \"") + key + "\"");
  if (!value->is_string()) fail(where + "." + key, "expected a string");
  return value->get<std::string>();
}

// Hands back the same reference it was given, so a check can be wrapped around an argument without
// copying. The value must outlive the use of the result.
const Json& requireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) fail(where, "expected an object");
  return value;
}

const Json& requireArray(const Json& value, const std::string& where) {
  if (!value.is_array()) fail(where, "expected a list");
  return value;
}

// -1 marks a character that is not a hex digit; parseColor tests for it before combining the two
// halves of a byte.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two hex digits per channel and divides by 255. "ff800080" gives 1, 128/255 = 0.502, 0 and
// 0.502. With six digits the loop runs three times and alpha keeps its initial 1.
Color4F parseColor(const std::string& text, const std::string& where) {
  if (text.size() != 8 && text.size() != 6) fail(where, "colour " + inQuotes(text) + " is not rrggbbaa hex");
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) fail(where, "colour " + inQuotes(text) + " is not rrggbbaa hex");
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// An absent colour is opaque white.
Color4F getColor(const Json& object, const char* key, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) return Color4F::WHITE;
  if (!value->is_string()) fail(where + "." + key, "expected a colour string");
  return parseColor(value->get<std::string>(), where + "." + key);
}

// Reads how a key eases toward the next one. Four forms are accepted: no curve (linear), a name, a
// number that is the first control value with the rest beside it in c2, c3 and c4, or a list of
// all four values.
TimelineCurve readCurve(const Json& key, const std::string& where) {
  const Json* curve = member(key, "curve");
  if (!curve) return TimelineCurve::linear();
  if (curve->is_string()) {
    const std::string kind = curve->get<std::string>();
    if (kind == "stepped") return TimelineCurve::stepped();
    if (kind == "linear") return TimelineCurve::linear();
    fail(where + ".curve", "unknown curve " + inQuotes(kind));
  }
  if (curve->is_number()) {
    // The control values left out default to 0, 1 and 1. "curve": 0.25 with "c3": 0.75 becomes
    // bezier(0.25, 0, 0.75, 1).
    return TimelineCurve::bezier(toFloat(*curve, where + ".curve"), getFloat(key, "c2", 0.0f, where),
                                 getFloat(key, "c3", 1.0f, where), getFloat(key, "c4", 1.0f, where));
  }
  if (curve->is_array() && curve->size() == 4) {
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) c[i] = toFloat((*curve)[i], where + ".curve");
    return TimelineCurve::bezier(c[0], c[1], c[2], c[3]);
  }
  fail(where + ".curve", "expected \"stepped\", a number or four numbers");
}

// Puts keys in time order and returns the last time, which readAnimation folds into the duration.
// The sort is stable, so keys sharing a time stay in file order. An empty list gives 0 and so
// never lengthens the animation.
template <class Key>
float sortAndLast(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  return keys.empty() ? 0.0f : keys.back().time;
}

// Holds the state of one read. The methods append to _data and find earlier items in it by name,
// so their order in read() matters. Trouble is reported by throwing, which leaves the half-built
// data to be dropped along with the Reader.
class Reader {
 public:
  // The scale multiplies lengths and positions as they are read; angles, shear and scale factors
  // are left as the file has them.
  Reader(std::shared_ptr<const SkeletonAtlas> atlas, float scale) : _atlas(std::move(atlas)), _scale(scale) {}

  // Runs the whole read, and is meant to be called once per Reader: the result is moved out at the
  // end, while the notes about undrawn attachments and transform modes are not reset.
  std::shared_ptr<SkeletonData> read(const Json& root) {
    requireObject(root, "file");
    _data = std::make_shared<SkeletonData>();
    // Attachments keep raw pointers to the atlas's regions, so the data shares ownership of the
    // atlas to keep those pointers valid.
    _data->atlas = _atlas;
    if (const Json* skeleton = member(root, "skeleton")) readHeader(requireObject(*skeleton, "skeleton"));
    const Json* bones = member(root, "bones");
    if (!bones || !bones->is_array() || bones->empty()) fail("bones", "the file has no bones");
    readBones(*bones);
    if (const Json* slots = member(root, "slots")) readSlots(requireArray(*slots, "slots"));
    if (const Json* skins = member(root, "skins")) readSkins(*skins);
    // Checks each slot's starting attachment, which has to wait until the skins are in. Any skin
    // may supply it, not just the default one. A name that was read past as undrawn is accepted
    // too, and an empty name means the slot starts with nothing.
    for (std::size_t i = 0; i < _data->slots.size(); ++i) {
      const std::string& name = _data->slots[i].attachmentName;
      if (!name.empty() && !findAttachment(static_cast<int>(i), name) && !_undrawn.count({static_cast<int>(i), name})) {
        fail("slots[" + std::to_string(i) + "]", "attachment " + inQuotes(name) + " is in no skin");
      }
    }
    // Needs both readBones and readSkins to have run, as they gather what it reports.
    noteUnsupported();
    if (const Json* events = member(root, "events")) readEvents(requireObject(*events, "events"));
    if (const Json* animations = member(root, "animations")) {
      readAnimations(requireObject(*animations, "animations"));
    }
    return std::move(_data);
  }

 private:
  void readHeader(const Json& skeleton) {
    _data->hash = getString(skeleton, "hash", "", "skeleton");
    _data->version = getString(skeleton, "spine", "", "skeleton");
    if (!_data->version.empty()) {
      // atoi stops at the first character that is not a digit, so "3.8.99" gives 3 and passes
      // while "4.0.1" gives 4 and is refused. An absent version is let through.
      const int major = std::atoi(_data->version.c_str());
      if (major >= kFirstRefusedMajorVersion) {
        fail("skeleton.spine", "version " + inQuotes(_data->version) + " is not 3.8");
      }
    }
    _data->x = getFloat(skeleton, "x", 0.0f, "skeleton") * _scale;
    _data->y = getFloat(skeleton, "y", 0.0f, "skeleton") * _scale;
    _data->width = getFloat(skeleton, "width", 0.0f, "skeleton") * _scale;
    _data->height = getFloat(skeleton, "height", 0.0f, "skeleton") * _scale;
  }

  // Builds the bone list with parents stored as indices.
  void readBones(const Json& bones) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
      const std::string where = "bones[" + std::to_string(i) + "]";
      const Json& json = requireObject(bones[i], where);
      BoneData bone;
      bone.name = requireString(json, "name", where);
      // Names are the keys for parents, slots and timelines, so a repeated one would be ambiguous.
      if (_data->findBoneIndex(bone.name) >= 0) fail(where, "a second bone " + inQuotes(bone.name));
      if (const Json* parent = member(json, "parent")) {
        if (!parent->is_string()) fail(where + ".parent", "expected a string");
        // The search sees just the bones already added, and this one is not among them yet. That
        // keeps every parent index below its child's, so a single forward pass can compute parents
        // before children, and it rules out cycles and a bone being its own parent.
        bone.parent = _data->findBoneIndex(parent->get<std::string>());
        if (bone.parent < 0) fail(where + ".parent", "no earlier bone " + inQuotes(parent->get<std::string>()));
      }
      bone.length = getFloat(json, "length", 0.0f, where) * _scale;
      bone.x = getFloat(json, "x", 0.0f, where) * _scale;
      bone.y = getFloat(json, "y", 0.0f, where) * _scale;
      bone.rotation = getFloat(json, "rotation", 0.0f, where);
      bone.scaleX = getFloat(json, "scaleX", 1.0f, where);
      bone.scaleY = getFloat(json, "scaleY", 1.0f, where);
      bone.shearX = getFloat(json, "shearX", 0.0f, where);
      bone.shearY = getFloat(json, "shearY", 0.0f, where);
      const std::string mode = transformMode(json, where);
      if (mode != "normal") _otherTransformBones.push_back(bone.name + " (" + mode + ")");
      _data->bones.push_back(std::move(bone));
    }
  }

  // Needs the bones in place, since each slot's bone name is turned into an index here. Slot
  // positions become the indices used by skins, timelines and draw orders.
  void readSlots(const Json& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const std::string where = "slots[" + std::to_string(i) + "]";
      const Json& json = requireObject(slots[i], where);
      SlotData slot;
      slot.name = requireString(json, "name", where);
      if (_data->findSlotIndex(slot.name) >= 0) fail(where, "a second slot " + inQuotes(slot.name));
      const std::string bone = requireString(json, "bone", where);
      slot.bone = _data->findBoneIndex(bone);
      if (slot.bone < 0) fail(where + ".bone", "no bone " + inQuotes(bone));
      slot.color = getColor(json, "color", where);
      // Kept as a name, because the skins that hold the attachment are read later; read() checks
      // it afterwards.
      slot.attachmentName = getString(json, "attachment", "", where);
      const std::string blend = getString(json, "blend", "normal", where);
      slot.blend = blend == "additive" ? BlendMode::Additive : BlendMode::Normal;
      _data->slots.push_back(std::move(slot));
    }
  }

  void readSkins(const Json& skins) {
    // Two layouts are accepted: a list of objects with "name" and "attachments", or an object that
    // maps each skin name straight to its slots.
    if (skins.is_array()) {
      for (std::size_t i = 0; i < skins.size(); ++i) {
        const std::string where = "skins[" + std::to_string(i) + "]";
        const Json& json = requireObject(skins[i], where);
        const std::string name = requireString(json, "name", where);
        const Json* attachments = member(json, "attachments");
        // A skin without attachments is still added, using an empty object. The conditional
        // produces a value, so the attachments are copied into a temporary that lasts for the
        // call.
        readSkin(name, attachments ? requireObject(*attachments, where + ".attachments") : Json::object(), where);
      }
    } else if (skins.is_object()) {
      for (auto it = skins.begin(); it != skins.end(); ++it) {
        readSkin(it.key(), requireObject(it.value(), "skins." + it.key()), "skins." + it.key());
      }
    } else {
      fail("skins", "expected a list or an object");
    }
    // The default skin answers first for lookups that fall back to it.
    std::stable_partition(_data->skins.begin(), _data->skins.end(),
                          [](const std::unique_ptr<Skin>& skin) { return skin->getName() == "default"; });
  }

  // Reads one skin, nested as slot name, then attachment key, then attachment. The key is the name
  // slots and timelines use to show it, and may differ from the atlas region's name.
  void readSkin(const std::string& name, const Json& slots, const std::string& where) {
    if (_data->findSkin(name)) fail(where, "a second skin " + inQuotes(name));
    auto skin = std::make_unique<Skin>(name);
    for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
      const std::string slotWhere = where + "." + slotIt.key();
      const int slot = _data->findSlotIndex(slotIt.key());
      if (slot < 0) fail(slotWhere, "no slot " + inQuotes(slotIt.key()));
      const Json& attachments = requireObject(slotIt.value(), slotWhere);
      for (auto it = attachments.begin(); it != attachments.end(); ++it) {
        const std::string attachmentWhere = slotWhere + "." + it.key();
        const Json& json = requireObject(it.value(), attachmentWhere);
        const std::string type = getString(json, "type", "region", attachmentWhere);
        // A missing type means a region, the one kind that is built. Anything else is remembered
        // by slot and key, so a slot that starts on it does not fail the read.
        if (type != "region") {
          // Bounding boxes and points have no picture in any player; the other kinds do.
          if (type != "boundingbox" && type != "point") ++_undrawnKinds[type];
          _undrawn.insert({slot, it.key()});
          continue;
        }
        skin->setAttachment(slot, readRegion(it.key(), json, attachmentWhere));
      }
    }
    // Added once complete, so the duplicate check above never sees the skin being read.
    _data->skins.push_back(std::move(skin));
  }

  // "transform" in 3.5 and later; older files say which parts are not inherited with two flags.
  static std::string transformMode(const Json& json, const std::string& where) {
    std::string mode = getString(json, "transform", "normal", where);
    const Json* rotation = member(json, "inheritRotation");
    const Json* scale = member(json, "inheritScale");
    // A flag counts when it is a real boolean false; absent, null, true or any other type leaves
    // inheritance on.
    const bool noRotation = rotation && rotation->is_boolean() && !rotation->get<bool>();
    const bool noScale = scale && scale->is_boolean() && !scale->get<bool>();
    // The two flags take precedence over "transform". Both being off is tested first, or the
    // single tests would claim that case.
    if (noRotation && noScale) return "onlyTranslation";
    if (noRotation) return "noRotationOrReflection";
    if (noScale) return "noScale";
    return mode;
  }

  // One line per kind of attachment not drawn, and one naming every bone whose transform mode is
  // posed as normal: a wrong picture is never silent.
  void noteUnsupported() {
    // The kinds come out in alphabetical order because the map is sorted. Two meshes give "2 mesh
    // attachments are not drawn" and so on.
    for (const auto& [kind, count] : _undrawnKinds) {
      _data->notices.push_back(std::to_string(count) + " " + kind +
                               (count == 1 ? " attachment is not drawn: a slot showing it shows nothing"
                                           : " attachments are not drawn: a slot showing one shows nothing"));
    }
    if (_otherTransformBones.empty()) return;
    std::string names;
    for (const std::string& bone : _otherTransformBones) names += (names.empty() ? "" : ", ") + bone;
    _data->notices.push_back("transform modes other than normal are posed as normal, so these bones may be "
                             "placed wrong: " + names);
  }

  // Builds a drawable region attachment. With an atlas its region must be found or the read fails;
  // without one, region and page are left as constructed and the rest is still filled in.
  RegionAttachment readRegion(const std::string& key, const Json& json, const std::string& where) {
    RegionAttachment attachment;
    attachment.name = key;
    // The atlas region is looked up by "path", failing that by "name", failing that by the
    // attachment's own key. The inner getString runs either way, so a "name" that is not a string
    // fails even when "path" is given.
    attachment.path = getString(json, "path", getString(json, "name", key, where), where);
    attachment.x = getFloat(json, "x", 0.0f, where) * _scale;
    attachment.y = getFloat(json, "y", 0.0f, where) * _scale;
    attachment.scaleX = getFloat(json, "scaleX", 1.0f, where);
    attachment.scaleY = getFloat(json, "scaleY", 1.0f, where);
    attachment.rotation = getFloat(json, "rotation", 0.0f, where);
    // The default size is scaled too: with a scale of 0.5 a region that states no width becomes 16
    // wide.
    attachment.width = getFloat(json, "width", kDefaultAttachmentSize, where) * _scale;
    attachment.height = getFloat(json, "height", kDefaultAttachmentSize, where) * _scale;
    attachment.color = getColor(json, "color", where);
    if (_atlas) {
      attachment.region = _atlas->findRegion(attachment.path);
      if (!attachment.region) fail(where, "region " + inQuotes(attachment.path) + " is not in the atlas");
      attachment.page = attachment.region->page;
    }
    // Comes last, once position, size, rotation and atlas region have been filled in.
    attachment.updateCorners();
    return attachment;
  }

  // Takes the first match in skin order, so the default skin is asked first when there is one. The
  // pointer leads into a skin held by _data.
  const RegionAttachment* findAttachment(int slot, std::string_view name) const {
    for (const auto& skin : _data->skins) {
      if (const RegionAttachment* found = skin->getAttachment(slot, name)) return found;
    }
    return nullptr;
  }

  // The values stored here are the event's defaults; readAnimation uses them for each key that
  // does not state its own.
  void readEvents(const Json& events) {
    for (auto it = events.begin(); it != events.end(); ++it) {
      const std::string where = "events." + it.key();
      const Json& json = requireObject(it.value(), where);
      EventData event;
      event.name = it.key();
      event.intValue = getInt(json, "int", 0, where);
      event.floatValue = getFloat(json, "float", 0.0f, where);
      event.stringValue = getString(json, "string", "", where);
      _data->events.push_back(std::move(event));
    }
  }

  void readAnimations(const Json& animations) {
    for (auto it = animations.begin(); it != animations.end(); ++it) {
      const std::string where = "animations." + it.key();
      // Names have to be unique, as findAnimation would return just the first of two.
      if (_data->findAnimation(it.key())) fail(where, "a second animation " + inQuotes(it.key()));
      _data->animations.push_back(readAnimation(it.key(), requireObject(it.value(), where), where));
    }
  }

  // Reads the bone, slot, event and draw order timelines of one animation. Names become indices
  // into _data, and an unknown one fails the read. The duration is not taken from the file: it is
  // the latest key time over all the timelines, so keys ending at 0.5, 1.2 and 0.8 give 1.2.
  SkeletonAnimationData readAnimation(const std::string& name, const Json& json, const std::string& where) {
    SkeletonAnimationData animation;
    animation.name = name;
    float duration = 0.0f;
    if (const Json* bones = member(json, "bones")) {
      const Json& map = requireObject(*bones, where + ".bones");
      for (auto boneIt = map.begin(); boneIt != map.end(); ++boneIt) {
        const std::string boneWhere = where + ".bones." + boneIt.key();
        const int bone = _data->findBoneIndex(boneIt.key());
        if (bone < 0) fail(boneWhere, "no bone " + inQuotes(boneIt.key()));
        const Json& timelines = requireObject(boneIt.value(), boneWhere);
        for (auto tlIt = timelines.begin(); tlIt != timelines.end(); ++tlIt) {
          SkeletonAnimationData::BoneTimeline timeline = readBoneTimeline(bone, tlIt.key(), tlIt.value(), boneWhere + "." + tlIt.key());
          // Sorts the keys in place, so this has to happen before the timeline is moved into the
          // list.
          duration = std::max(duration, sortAndLast(timeline.keys));
          animation.boneTimelines.push_back(std::move(timeline));
        }
      }
    }
    if (const Json* slots = member(json, "slots")) {
      const Json& map = requireObject(*slots, where + ".slots");
      for (auto slotIt = map.begin(); slotIt != map.end(); ++slotIt) {
        const std::string slotWhere = where + ".slots." + slotIt.key();
        const int slot = _data->findSlotIndex(slotIt.key());
        if (slot < 0) fail(slotWhere, "no slot " + inQuotes(slotIt.key()));
        const Json& timelines = requireObject(slotIt.value(), slotWhere);
        for (auto tlIt = timelines.begin(); tlIt != timelines.end(); ++tlIt) {
          const std::string tlWhere = slotWhere + "." + tlIt.key();
          const Json& keys = requireArray(tlIt.value(), tlWhere);
          if (tlIt.key() == "attachment") {
            SkeletonAnimationData::AttachmentTimeline timeline{slot, {}};
            for (std::size_t i = 0; i < keys.size(); ++i) {
              const std::string keyWhere = tlWhere + "[" + std::to_string(i) + "]";
              const Json& key = requireObject(keys[i], keyWhere);
              // A key with no name, or a null one, stores an empty string, the same value a slot
              // has when it starts with no attachment. These keys carry no curve.
              timeline.keys.push_back({getFloat(key, "time", 0.0f, keyWhere), getString(key, "name", "", keyWhere)});
            }
            duration = std::max(duration, sortAndLast(timeline.keys));
            animation.attachmentTimelines.push_back(std::move(timeline));
          } else if (tlIt.key() == "color" || tlIt.key() == "twoColor") {
            // Both kinds land in the same list of colour timelines; they differ in the member that
            // holds the colour, which is "light" for twoColor.
            const char* colorKey = tlIt.key() == "color" ? "color" : "light";
            SkeletonAnimationData::ColorTimeline timeline{slot, {}};
            for (std::size_t i = 0; i < keys.size(); ++i) {
              const std::string keyWhere = tlWhere + "[" + std::to_string(i) + "]";
              const Json& key = requireObject(keys[i], keyWhere);
              timeline.keys.push_back({getFloat(key, "time", 0.0f, keyWhere), getColor(key, colorKey, keyWhere),
                                       readCurve(key, keyWhere)});
            }
            duration = std::max(duration, sortAndLast(timeline.keys));
            animation.colorTimelines.push_back(std::move(timeline));
          } else {
            fail(tlWhere, "unknown slot timeline");
          }
        }
      }
    }
    if (const Json* events = member(json, "events")) {
      const Json& keys = requireArray(*events, where + ".events");
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + ".events[" + std::to_string(i) + "]";
        const Json& key = requireObject(keys[i], keyWhere);
        const std::string eventName = requireString(key, "name", keyWhere);
        const int event = _data->findEventIndex(eventName);
        if (event < 0) fail(keyWhere, "no event " + inQuotes(eventName));
        // The reference stays valid because the event list is complete before the animations are
        // read.
        const EventData& data = _data->events[static_cast<std::size_t>(event)];
        // Each payload value falls back to the event's default on its own. With a default int of
        // 3, a key stating just "float" still delivers 3 for the int.
        animation.events.push_back({getFloat(key, "time", 0.0f, keyWhere), event,
                                    getInt(key, "int", data.intValue, keyWhere),
                                    getFloat(key, "float", data.floatValue, keyWhere),
                                    getString(key, "string", data.stringValue, keyWhere)});
      }
      duration = std::max(duration, sortAndLast(animation.events));
    }
    // Both spellings of the key are accepted, and "drawOrder" wins when a file has the two.
    const Json* drawOrder = member(json, "drawOrder");
    if (!drawOrder) drawOrder = member(json, "draworder");
    if (drawOrder) {
      const Json& keys = requireArray(*drawOrder, where + ".drawOrder");
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + ".drawOrder[" + std::to_string(i) + "]";
        const Json& key = requireObject(keys[i], keyWhere);
        SkeletonAnimationData::DrawOrderKey orderKey;
        orderKey.time = getFloat(key, "time", 0.0f, keyWhere);
        // Without offsets the key's order is left as constructed, and readDrawOrder is not called.
        if (const Json* offsets = member(key, "offsets")) {
          orderKey.order = readDrawOrder(requireArray(*offsets, keyWhere + ".offsets"), keyWhere);
        }
        animation.drawOrders.push_back(std::move(orderKey));
      }
      duration = std::max(duration, sortAndLast(animation.drawOrders));
    }
    // Stays 0 when there are no timelines, or when the last key sits at time 0.
    animation.duration = duration;
    return animation;
  }

  // Reads the keys of one bone property. The type picks what an absent x or y means and whether
  // values are lengths. At a scale of 0.5, a translate x of 10 is stored as 5, while a scale key
  // with no x stores 1.
  SkeletonAnimationData::BoneTimeline readBoneTimeline(int bone, const std::string& type, const Json& value,
                                           const std::string& where) {
    SkeletonAnimationData::BoneTimeline timeline;
    timeline.bone = bone;
    float defaultValue = 0.0f, lengthScale = 1.0f;
    if (type == "rotate") {
      timeline.property = SkeletonAnimationData::BoneProperty::Rotate;
    } else if (type == "translate") {
      timeline.property = SkeletonAnimationData::BoneProperty::Translate;
      lengthScale = _scale;
    } else if (type == "scale") {
      timeline.property = SkeletonAnimationData::BoneProperty::Scale;
      // For scale, the value that changes nothing is 1 rather than 0.
      defaultValue = 1.0f;
    } else if (type == "shear") {
      timeline.property = SkeletonAnimationData::BoneProperty::Shear;
    } else {
      fail(where, "unknown bone timeline");
    }
    const Json& keys = requireArray(value, where);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string keyWhere = where + "[" + std::to_string(i) + "]";
      const Json& key = requireObject(keys[i], keyWhere);
      SkeletonAnimationData::BoneKey boneKey;
      boneKey.time = getFloat(key, "time", 0.0f, keyWhere);
      if (timeline.property == SkeletonAnimationData::BoneProperty::Rotate) {
        // Rotation has a single value, kept in x; y stays as constructed.
        boneKey.x = getFloat(key, "angle", 0.0f, keyWhere);
      } else {
        boneKey.x = getFloat(key, "x", defaultValue, keyWhere) * lengthScale;
        boneKey.y = getFloat(key, "y", defaultValue, keyWhere) * lengthScale;
      }
      boneKey.curve = readCurve(key, keyWhere);
      timeline.keys.push_back(boneKey);
    }
    return timeline;
  }

  // Offsets name slots in setup order, each moved `offset` places; the slots they do not name fill
  // the remaining places in their setup order.
  std::vector<int> readDrawOrder(const Json& offsets, const std::string& where) {
    // Takes four slots, 0 to 3, with slot 0 moved by +2. It goes to place 2, slots 1, 2 and 3 are
    // left as unchanged, and filling the gaps gives 1, 2, 0, 3. The result maps each place in the
    // draw order to a slot index.
    const int slotCount = static_cast<int>(_data->slots.size());
    // -1 marks a place not taken yet.
    std::vector<int> order(static_cast<std::size_t>(slotCount), -1);
    std::vector<int> unchanged;
    unchanged.reserve(static_cast<std::size_t>(slotCount));
    // The next setup slot not dealt with: every slot below it is either placed in `order` or
    // listed in `unchanged`.
    int original = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const std::string offsetWhere = where + ".offsets[" + std::to_string(i) + "]";
      const Json& entry = requireObject(offsets[i], offsetWhere);
      const std::string slotName = requireString(entry, "slot", offsetWhere);
      const int slot = _data->findSlotIndex(slotName);
      if (slot < 0) fail(offsetWhere, "no slot " + inQuotes(slotName));
      // The walk goes forward once, so a slot already passed cannot be moved. This also refuses
      // naming the same slot twice.
      if (slot < original) fail(offsetWhere, "offsets out of slot order");
      while (original != slot) unchanged.push_back(original++);
      const int offset = getInt(entry, "offset", 0, offsetWhere);
      const long target = static_cast<long>(original) + offset;
      // Two slots moved to the same place are refused here as well, not just a target beyond
      // either end. The bounds tests must come first, because they guard the index into `order`.
      if (target < 0 || target >= slotCount || order[static_cast<std::size_t>(target)] != -1) {
        fail(offsetWhere, "offset moves the slot outside the order");
      }
      // Stepping past the moved slot keeps it out of `unchanged`.
      order[static_cast<std::size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Fills from the last place down while taking from the end of `unchanged`, which keeps those
    // slots in setup order and makes each removal cheap.
    for (int i = slotCount - 1; i >= 0; --i) {
      if (order[static_cast<std::size_t>(i)] != -1) continue;
      if (unchanged.empty()) fail(where, "offsets leave the order incomplete");
      order[static_cast<std::size_t>(i)] = unchanged.back();
      unchanged.pop_back();
    }
    return order;
  }

  std::shared_ptr<const SkeletonAtlas> _atlas;
  // Applied while reading, so the finished data is already in scaled units.
  float _scale;
  // Created by read() and handed over at its end; the other methods rely on it being set.
  std::shared_ptr<SkeletonData> _data;
  // (slot, key) of every attachment read past, so a slot may start on one and show nothing.
  std::set<std::pair<int, std::string>> _undrawn;
  // How many attachments of each undrawn kind were met, counted over all skins; boxes and points
  // are not counted.
  std::map<std::string, int> _undrawnKinds;
  std::vector<std::string> _otherTransformBones;  // "name (mode)"
};

}  // namespace

// Returns null on failure. `error` may be null, and is written just when the read fails, so a
// caller's old text survives a success.
std::shared_ptr<SkeletonData> SkeletonJson::read(std::string_view json, std::shared_ptr<const SkeletonAtlas> atlas,
                                                 float scale, std::string* error) {
  // Returns nullptr, which converts to the empty shared_ptr, so a failure can be stored and
  // returned in one statement.
  auto report = [&](const std::string& message) {
    if (error) *error = message;
    return nullptr;
  };
  if (json.empty()) return report("empty file");
  // An infinite or NaN scale would spread into every length. Zero and negative values pass.
  if (!std::isfinite(scale)) return report("scale is not a number");
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw, which
  // is why the next line tests for one.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return report("not valid JSON (empty, truncated or garbled)");
  try {
    // The tree outlives the Reader's work, so the references into it held during the read stay
    // valid.
    return Reader(std::move(atlas), scale).read(root);
  } catch (const ReadError& e) {
    return report(e.message);
  } catch (const std::exception& e) {
    return report(std::string("unreadable: ") + e.what());
  }
}

}  // namespace engine
