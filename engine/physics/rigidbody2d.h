#pragma once
// A 2D rigid body: moves its game object by the physics step. Colliders on
// this object and on children without a body of their own are its shape.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fwd.h"

namespace engine {

enum class RigidbodyType2D : std::uint8_t {
  Dynamic,    ///< moved by forces, gravity and contacts
  Kinematic,  ///< moved by its velocity only, pushes dynamic bodies
  Static,     ///< never moves
};

enum class ForceMode2D : std::uint8_t {
  Force,    ///< applied over the next step (newtons)
  Impulse,  ///< an instant change of momentum (newton-seconds)
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  /// Switches the type; the same type again changes nothing (contacts stay).
  void SetBodyType(RigidbodyType2D type);

  /// Taking part in the simulation at all (contacts, queries, motion).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  /// Linear velocity, units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Multiplies gravity for this body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Mass of a dynamic body; rotational inertia follows the shape.
  float mass() const { return mass_; }
  void SetMass(float mass);

  /// The body's world position (its object's position after each step).
  Vec2 position() const;
  /// The body's world rotation, degrees.
  float rotation() const;
  /// False once a dynamic body has come to rest and sleeps.
  bool IsAwake() const;

  /// Pushes at the centre of mass.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Pushes at a world point (turns the body too).
  void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
  /// Turns, newton-metres (or their impulse), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves to a world position through the next step, sweeping what lies between.
  void MovePosition(Vec2 position);

  void OnEnable() override;
  void OnDisable() override;

  /// Internal: this component's state inside the physics module.
  struct Native;
  Native& native() { return *native_; }

 private:
  friend class Physics2D;
  friend class Collider2D;
  void ApplyMass();
  void SyncPose();
  void BeginStep(float dt);
  void EndStep();

  Physics2D* physics_ = nullptr;
  std::unique_ptr<Native> native_;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
};

}  // namespace engine
