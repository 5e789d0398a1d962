#ifndef COMMON_PROCESSORS_H_
#define COMMON_PROCESSORS_H_

// The processors this process may run on, which may be fewer than the
// machine has (taskset, a container's share): at least 1.
unsigned usable_processors();

#endif  // COMMON_PROCESSORS_H_
