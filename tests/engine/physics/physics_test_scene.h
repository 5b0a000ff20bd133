/*
 * Gives each physics test a fresh app and one-line helpers for building its objects. A test
 * creates an object, adds a body and colliders to it, attaches a recorder where it wants callbacks
 * counted, and then advances the app through t. The helpers return references, so a test can
 * adjust a part further before the first step.
 */
#pragma once
// A small scene builder for the physics tests: the harness app with its
// Physics2D, and shorthands for the objects the tests put in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {

/// Counts the contact callbacks its object receives.
class ContactRecorder : public engine::Component {
 public:
  // Running totals that are not reset, so a test compares them with everything since the recorder
  // was attached.
  int triggerEnters = 0, triggerExits = 0, collisionEnters = 0, collisionExits = 0;
  // Holds the latest enter only; an exit leaves it unchanged. It points at the other object, so
  // read it while that object still exists.
  engine::Collision2D lastCollision{};
  void OnTriggerEnter2D(engine::Collider2D&) override { ++triggerEnters; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++triggerExits; }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    ++collisionEnters;
    lastCollision = c;
  }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++collisionExits; }
};

class PhysicsScene : public ::testing::Test {
 protected:
  engine::Context& ctx() { return t.ctx(); }
  engine::Physics2D& physics() { return *t.ctx().GetSubsystem<engine::Physics2D>(); }

  engine::GameObject& Object(const std::string& name, engine::Vec2 position, int layer = 0) {
    engine::GameObject& go = ctx().CreateGameObject(name);
    go.transform().SetPosition({position, 0});
    go.SetLayer(layer);
    return go;
  }
  engine::Rigidbody2D& Body(engine::GameObject& go, engine::RigidbodyType2D type) {
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(type);
    return rb;
  }
  // Adds no body: a collider with none on its object or a parent becomes part of the static world.
  engine::BoxCollider2D& Box(engine::GameObject& go, engine::Vec2 size, bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  engine::CircleCollider2D& Circle(engine::GameObject& go, float radius, bool trigger = false) {
    auto& circle = go.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetIsTrigger(trigger);
    return circle;
  }
  TestApp t;
};

}  // namespace nembrix::testing
