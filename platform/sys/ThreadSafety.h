// Clang's thread-safety annotations: which lock guards a field, which lock a
// function needs its caller to hold, which a function takes or gives back.
// A clang build with -Wthread-safety checks them at compile time (the
// thread-safety stage of CI does); other compilers see nothing, and no build
// gains a byte of code or a cycle from them.
//
// A field read without its lock on purpose (a look whose staleness is
// harmless, a field only one thread writes) goes through a function marked
// BRIVEN_NO_THREAD_SAFETY_ANALYSIS with a comment that says why, so every
// such read is named in one place rather than the check switched off.
#pragma once

#if defined(__clang__)
#define BRIVEN_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define BRIVEN_THREAD_ANNOTATION(x)
#endif

#define BRIVEN_CAPABILITY(name) BRIVEN_THREAD_ANNOTATION(capability(name))
#define BRIVEN_SCOPED_CAPABILITY BRIVEN_THREAD_ANNOTATION(scoped_lockable)
#define BRIVEN_GUARDED_BY(lock) BRIVEN_THREAD_ANNOTATION(guarded_by(lock))
#define BRIVEN_PT_GUARDED_BY(lock) BRIVEN_THREAD_ANNOTATION(pt_guarded_by(lock))
#define BRIVEN_ACQUIRED_BEFORE(...) BRIVEN_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
#define BRIVEN_ACQUIRED_AFTER(...) BRIVEN_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define BRIVEN_REQUIRES(...) BRIVEN_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define BRIVEN_ACQUIRE(...) BRIVEN_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define BRIVEN_RELEASE(...) BRIVEN_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define BRIVEN_TRY_ACQUIRE(...) BRIVEN_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define BRIVEN_EXCLUDES(...) BRIVEN_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define BRIVEN_RETURN_CAPABILITY(x) BRIVEN_THREAD_ANNOTATION(lock_returned(x))
#define BRIVEN_NO_THREAD_SAFETY_ANALYSIS BRIVEN_THREAD_ANNOTATION(no_thread_safety_analysis)
