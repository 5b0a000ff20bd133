#pragma once
// Forward declarations of the engine's public types, for headers that only
// name them (pointers, references, Ref<T> members): include this instead of
// the type's own header, and the full header in the .cpp that uses the type.

namespace engine {

// Objects and scenes.
struct ObjectId;
class Object;
template <class T>
class Ref;
class Component;
class GameObject;
class Transform;
class Context;
class Subsystem;
class Prefabs;
class SceneManager;

// Time, randomness, storage, web.
struct Time;
class WallClock;
class Random;
class AsyncOperation;
class PreferenceStore;
class Record;
class FieldVisitor;
class WebRequest;
class WebRequests;

// Physics.
class Physics2D;
class Rigidbody2D;
class Collider2D;
class BoxCollider2D;
class CircleCollider2D;
class PolygonCollider2D;
class HingeJoint2D;
struct Collision2D;

// Rendering.
class Camera;
class DrawContext;
class Renderer;
class SpriteRenderer;
class LineRenderer;
class TextRenderer;
class ParticleSystem;
class SortingGroup;
class SortingLayers;
class Material;
class SpriteRegistry;
class DissolveEffect;
class FrozenEffect;

// UI.
class Ui;
class Canvas;
class CanvasGroup;
class RectTransform;
class Graphic;
class UiPainter;
class UiImage;
class UiText;
class LocalizedLabel;
class Selectable;
class Button;
class Toggle;
class InputField;
class ScrollRect;
class LayoutGroup;
class LayoutElement;
class Mask;
class InputBlocker;

// Animation and tweens.
class Animator;
struct SkeletonData;
class SkeletonAnimation;
class SkeletonGraphic;
class Tween;
class Sequence;
class TweenManager;

}  // namespace engine
