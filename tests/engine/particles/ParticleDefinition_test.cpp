/*
 * Checks how a particle property list becomes a ParticleDefinition, and which lists are refused.
 * Most inputs are small XML bodies that plist() wraps and parses into a ValueMap, which
 * fromValueMap then turns into a definition, or into an empty result with an error text. The tests
 * cover the key spellings, clamping and derived values on one side, and on the other side the line
 * between damaged input, which is refused, and extreme numbers, which are tamed.
 */
#include "engine/particles/ParticleDefinition.h"

#include <gtest/gtest.h>

#include "engine/resources/PropertyList.h"

namespace {

using engine::ParticleDefinition;
using engine::Value;
using engine::ValueMap;

// Wraps the body in the plist header and root dictionary. If the XML does not parse, the check
// records a failure without ending the test, and the empty map returned is one that fromValueMap
// refuses.
ValueMap plist(const std::string& body) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
  const auto root = engine::PropertyList::parse(xml);
  EXPECT_TRUE(root) << body;
  return root ? root->asValueMap() : ValueMap{};
}

// Each value differs from its neighbours where a mix-up is likely, for example 6 to 9 for the
// accelerations and their variances. The two variance keys are spelled differently on purpose: one
// shortens "Acceleration" and the other does not.
TEST(ParticleDefinition, ReadsTheDesignerKeys) {
  const ValueMap map = plist(
      "<key>maxParticles</key><integer>40</integer>"
      "<key>duration</key><real>0.5</real>"
      "<key>emitterType</key><real>1</real>"
      "<key>angle</key><real>90</real><key>angleVariance</key><real>10</real>"
      "<key>gravityx</key><real>3</real><key>gravityy</key><real>-4</real>"
      "<key>speed</key><real>100</real><key>speedVariance</key><real>5</real>"
      "<key>radialAcceleration</key><real>6</real><key>radialAccelVariance</key><real>7</real>"
      "<key>tangentialAcceleration</key><real>8</real><key>tangentialAccelerationVariance</key><real>9</real>"
      "<key>maxRadius</key><real>60</real><key>maxRadiusVariance</key><real>2</real>"
      "<key>minRadius</key><real>5</real><key>minRadiusVariance</key><real>1</real>"
      "<key>rotatePerSecond</key><real>45</real><key>rotatePerSecondVariance</key><real>3</real>"
      "<key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0.5</real>"
      "<key>startParticleSize</key><real>32</real><key>startParticleSizeVariance</key><real>4</real>"
      "<key>finishParticleSize</key><real>-1</real>"
      "<key>rotationStart</key><real>10</real><key>rotationEnd</key><real>20</real>"
      "<key>startColorRed</key><real>0.5</real><key>startColorGreen</key><real>2</real>"
      "<key>startColorBlue</key><real>-1</real><key>startColorAlpha</key><real>1</real>"
      "<key>finishColorAlpha</key><real>0</real>"
      "<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>"
      "<key>sourcePositionVariancex</key><real>11</real><key>sourcePositionVariancey</key><real>12</real>"
      "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
      "<key>textureFileName</key><string>spark.png</string>"
      "<key>yCoordFlipped</key><integer>-1</integer>");
  std::string error;
  const auto d = ParticleDefinition::fromValueMap(map, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->maxParticles, 40u);
  EXPECT_EQ(d->duration, 0.5f);
  EXPECT_EQ(d->mode, ParticleDefinition::EmitterMode::Radius);
  EXPECT_EQ(d->angle, 90);
  EXPECT_EQ(d->angleVariance, 10);
  EXPECT_EQ(d->gravity, engine::Vec2(3, -4));
  EXPECT_EQ(d->speed, 100);
  EXPECT_EQ(d->radialAccelerationVariance, 7) << "abbreviated spelling";
  EXPECT_EQ(d->tangentialAccelerationVariance, 9) << "full spelling";
  EXPECT_EQ(d->maxRadius, 60);
  EXPECT_EQ(d->minRadius, 5);
  EXPECT_EQ(d->rotatePerSecond, 45);
  EXPECT_EQ(d->lifespan, 2);
  // The file's size of -1 is a marker, not a length: the particle keeps its start size.
  EXPECT_EQ(d->finishSize, ParticleDefinition::kSizeSameAsStart);
  EXPECT_EQ(d->rotationEnd, 20);
  // Green 2 is cut to 1 and blue -1 is raised to 0, while red 0.5 passes unchanged.
  EXPECT_EQ(d->startColor, engine::Color4F(0.5f, 1, 0, 1)) << "channels clamped to 0..1";
  EXPECT_EQ(d->finishColor.a, 0);
  EXPECT_EQ(d->sourcePosition, engine::Vec2(160, 240));
  EXPECT_EQ(d->sourcePositionVariance, engine::Vec2(11, 12));
  EXPECT_EQ(d->blendSource, 770u);
  EXPECT_EQ(d->blendDestination, 1u);
  EXPECT_EQ(d->textureFileName, "spark.png");
  // The file holds -1, so the flag must not depend on the value being exactly 1.
  EXPECT_TRUE(d->textureFlipped);
  // The list has no emissionRate key, so the rate is 40 / 2 = 20 particles a second.
  EXPECT_EQ(d->emissionRate, 20) << "maxParticles / lifespan when the file has no rate";
}

// Without the explicit key the rate would be 40 / 2 = 20; the 7.5 from the file takes its place. A
// list without a duration emits forever.
TEST(ParticleDefinition, EmissionRateFromTheFileWins) {
  std::string error;
  const auto d = ParticleDefinition::fromValueMap(
      plist("<key>maxParticles</key><integer>40</integer><key>particleLifespan</key><real>2</real>"
            "<key>emissionRate</key><real>7.5</real>"),
      error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->emissionRate, 7.5f);
  EXPECT_EQ(d->duration, ParticleDefinition::kDurationForever);
}

TEST(ParticleDefinition, RefusesListsThatDescribeNoParticles) {
  struct Row {
    const char* name;
    ValueMap map;
  };
  // Built directly from Values, since these extremes are meant to reach the conversion unchanged
  // by the XML parser. The numbers are out of range or not finite, yet still numeric, so the list
  // is accepted.
  ValueMap hostile;
  hostile["maxParticles"] = Value(1e300);
  hostile["particleLifespan"] = Value(std::nan(""));
  hostile["angle"] = Value(" 12.5 ");
  const Row rows[] = {
      {"empty dictionary", {}},
      {"no maxParticles", plist("<key>angle</key><real>3</real>")},
      {"zero maxParticles", plist("<key>maxParticles</key><integer>0</integer>")},
      {"negative maxParticles", plist("<key>maxParticles</key><real>-5</real>")},
  };
  for (const Row& row : rows) {
    std::string error;
    EXPECT_FALSE(ParticleDefinition::fromValueMap(row.map, error)) << row.name;
    EXPECT_FALSE(error.empty()) << row.name;
  }
  // Unfilled template text (or any non-number) in a numeric field is a damaged list, whatever the field.
  const Row damaged[] = {
      {"speed", plist("<key>maxParticles</key><integer>5</integer><key>speed</key><string>__speed__</string>")},
      {"startColorRed",
       plist("<key>maxParticles</key><integer>5</integer><key>startColorRed</key><string>12abc</string>")},
      {"maxParticles", plist("<key>maxParticles</key><string>__maxParticles__</string>")},
      {"blendFuncSource", plist("<key>maxParticles</key><integer>5</integer><key>blendFuncSource</key><array/>")},
  };
  for (const Row& row : damaged) {
    std::string error;
    EXPECT_FALSE(ParticleDefinition::fromValueMap(row.map, error)) << row.name;
    EXPECT_NE(error.find(std::string("\"") + row.name + "\""), std::string::npos) << row.name << ": " << error;
  }
  std::string error;
  const auto capped = ParticleDefinition::fromValueMap(hostile, error);
  ASSERT_TRUE(capped);
  // 1e300 is cut to the limit instead of overflowing the count, and the NaN lifespan becomes 0,
  // which keeps it out of later arithmetic.
  EXPECT_EQ(capped->maxParticles, ParticleDefinition::kMaxParticles);
  EXPECT_EQ(capped->lifespan, 0);
  // Spaces around the number are ignored, while trailing letters, as in "12abc" above, make the
  // list damaged.
  EXPECT_EQ(capped->angle, 12.5f) << "text holding a whole number reads as the number";
}

}  // namespace
