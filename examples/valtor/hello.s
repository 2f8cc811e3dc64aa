; hello.bin: a small C64 program to try valtor on.
; It clears the screen, prints a greeting, colours the first screen line white and
; flashes the border until a key is pressed. Start it on a C64 with RUN.
;
; Built with the cc65 package's assembler and linker by make-hello.sh. The output is a
; raw memory image from 0801h on, without the two-byte load address of a .prg file.

CHROUT  = $FFD2         ; KERNAL: print the character in A
GETIN   = $FFE4         ; KERNAL: A = next key, 0 when none
BORDER  = $D020
COLOURS = $D800         ; colour memory of the screen
POINTER = $FB           ; a free zero-page pointer

        .segment "CODE"

; The BASIC line 10 SYS 2061 that starts the machine code.
        .word   basicEnd        ; link to the next BASIC line
        .word   10              ; line number
        .byte   $9E, "2061", 0  ; SYS 2061
basicEnd:
        .word   0               ; end of the BASIC program

start:  ldx     #0
print:  lda     message,x
        beq     colour
        jsr     CHROUT
        inx
        bne     print

colour: lda     #<COLOURS
        sta     POINTER
        lda     #>COLOURS
        sta     POINTER+1
        ldy     #39
        lda     #1              ; white
line:   sta     (POINTER),y
        dey
        bpl     line

wait:   inc     BORDER
        jsr     GETIN
        beq     wait
        lda     #14             ; light blue, the border colour after power-on
        sta     BORDER
        rts

message:
        .byte   147, "HELLO, HACKER!", 13, 0
